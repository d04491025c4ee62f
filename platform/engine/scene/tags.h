#pragma once
// Finding scene objects by tag.
#include <string>
#include <vector>

namespace engine {

class Object;
class Runtime;

/// The first active object with `tag`, depth first through the root objects in
/// scene order; nullptr when none.
Object* FindWithTag(Runtime& rt, const std::string& tag);
/// Every active object with `tag`, in the same order.
std::vector<Object*> FindGameObjectsWithTag(Runtime& rt, const std::string& tag);

}  // namespace engine
