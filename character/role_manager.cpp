#include "character/role_manager.h"

#include "platform/engine/resources.h"

namespace {
engine::TemplateRegistrar kTemplate("RoleManager",
                                    [](engine::Object& root) { root.AddComponent<RoleManager>(); });
}  // namespace

void RoleManager::OnInit() {
    if (!engine::TemplateRegistry::Find("Role")) return;
    engine::Object* obj = runtime().Instantiate("Role");
    if (!obj) return;
    if (Role* role = obj->GetComponentInChildren<Role>()) mainRole_ = engine::Handle<Role>(role);
}
