/*
 * Turns a JSON model description into a checked tree of plain structs, and that tree into live
 * objects. Parse reads nodes recursively, gathers problems in one JsonErrors and node names in one
 * set, and checks bone, root bone and skin names only after the last node, since a name may refer
 * forward. Build works in two passes: BuildNode creates the objects and notes each skinned mesh,
 * then the noted skins are bound to bones found by name. A descriptor can be built many times,
 * because its geometry stays const while each build takes its own copy.
 */
#include "platform/engine/scene/model.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/animation/animator.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/json_vector.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"

namespace engine {
namespace {

// The top nodes of a model are at depth 0, so depth 64 is still read and depth 65 is refused. The
// limit also bounds the recursion of CheckBones and BuildNode, which walk the tree that ReadNode
// made.
constexpr int kMaxDepth = 64;
// A low-poly part has a few hundred vertices; more is no model of ours.
constexpr size_t kMaxVertices = 65536;

// A missing colour and a malformed one both give nullopt, and neither refuses the model:
// MakeMaterials then leaves "_Color" unset. Alpha starts at 1, so [1, 0, 0] reads as (1, 0, 0, 1).
std::optional<Color> ReadColor(const JsonAt& at) {
    if (!at.present()) return std::nullopt;
    auto elems = at.Elements();
    if (elems.size() != 3 && elems.size() != 4) {
        at.Expected("a list of three or four numbers");
        return std::nullopt;
    }
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < elems.size(); ++i) {
        auto f = elems[i].Get<float>();
        if (!f) return std::nullopt;
        v[i] = *f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

std::vector<std::string> ReadNames(const JsonAt& at) {
    std::vector<std::string> out;
    for (const JsonAt& e : at.Elements())
        if (auto s = e.Get<std::string>()) out.push_back(*s);
    return out;
}

// A list of numbers; false (with an error) when it is something else.
bool ReadNumbers(const JsonAt& at, std::vector<float>* out, size_t limit) {
    out->clear();
    if (!at.present()) return true;
    const nlohmann::json& v = *at.value();
    if (!v.is_array()) {
        at.Expected("a list of numbers");
        return false;
    }
    if (v.size() > limit) {
        at.Error("more than " + std::to_string(limit) + " numbers");
        return false;
    }
    out->reserve(v.size());
    for (const auto& e : v) {
        if (!e.is_number()) {
            at.Expected("a list of numbers");
            return false;
        }
        float f = e.get<float>();
        if (!std::isfinite(f)) {
            at.Error("a number out of range");
            return false;
        }
        out->push_back(f);
    }
    return true;
}

// Indices arrive as floats, so this test must come before a cast to int or size_t. With `below` 3
// it accepts 0, 1 and 2 and refuses -1, 1.5 and 3; with `below` 0 it refuses everything.
bool IsWhole(float f, size_t below) {
    return f >= 0 && f < static_cast<float>(below) && std::floor(f) == f;
}

// The geometry of a mesh, checked whole: a mesh that names what is not there is refused.
bool ReadGeometry(const JsonAt& at, ModelMesh* m) {
    // A mesh without vertices is allowed and leaves `geometry` null, but lists that only make
    // sense per vertex may not come alone.
    if (!at["vertices"].present()) {
        for (const char* key : {"triangles", "normals", "boneWeights", "blendShapeDeltas"})
            if (at[key].present()) {
                at[key].Error("given without vertices");
                return false;
            }
        return true;
    }
    auto g = std::make_shared<Mesh>();
    g->name = m->mesh;
    std::vector<float> v;
    if (!ReadNumbers(at["vertices"], &v, kMaxVertices * 3)) return false;
    if (v.size() % 3) {
        at["vertices"].Error("not three numbers per vertex");
        return false;
    }
    // `v` is refilled by each ReadNumbers call below, so the vertex count is taken now. Nine
    // numbers give n = 3, and the later lists are checked against that.
    const size_t n = v.size() / 3;
    for (size_t i = 0; i < n; ++i) g->vertices.push_back({v[3 * i], v[3 * i + 1], v[3 * i + 2]});
    if (!ReadNumbers(at["normals"], &v, kMaxVertices * 3)) return false;
    if (!v.empty() && v.size() != n * 3) {
        at["normals"].Error("not one normal per vertex");
        return false;
    }
    for (size_t i = 0; i * 3 < v.size(); ++i)
        g->normals.push_back(Vector3{v[3 * i], v[3 * i + 1], v[3 * i + 2]}.Normalized());
    if (!ReadNumbers(at["triangles"], &v, kMaxVertices * 6)) return false;
    if (v.size() % 3) {
        at["triangles"].Error("not three indices per triangle");
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!IsWhole(v[i], n)) {
            at["triangles"].Error("index " + std::to_string(i) + " names no vertex");
            return false;
        }
        g->triangles.push_back(static_cast<int>(v[i]));
    }
    if (const JsonAt w = at["boneWeights"]; w.present()) {
        auto per = w.Elements();
        if (per.size() != n) {
            w.Error("not one entry per vertex");
            return false;
        }
        const size_t bones = m->bones.size();
        for (size_t i = 0; i < n; ++i) {
            // At most eight numbers means four pairs, which keeps `k` below 4 where it indexes the
            // arrays of `bw`.
            if (!ReadNumbers(per[i], &v, 8)) return false;
            BoneWeight bw;
            float sum = 0;
            if (v.size() % 2 || v.empty()) {
                per[i].Error("not pairs of a bone and a weight");
                return false;
            }
            for (size_t k = 0; k * 2 < v.size(); ++k) {
                if (!IsWhole(v[2 * k], bones)) {
                    per[i].Error("follows a bone the mesh does not name");
                    return false;
                }
                if (v[2 * k + 1] < 0) {
                    per[i].Error("a weight below 0");
                    return false;
                }
                bw.bone[k] = static_cast<int>(v[2 * k]);
                bw.weight[k] = v[2 * k + 1];
                sum += bw.weight[k];
            }
            if (!(sum > 1e-6f)) {
                per[i].Error("no weight");
                return false;
            }
            // Weights need not add up to 1 in the file: [0, 3, 1, 1] has the sum 4 and becomes
            // 0.75 for bone 0 and 0.25 for bone 1.
            for (float& f : bw.weight) f /= sum;
            g->boneWeights.push_back(bw);
        }
    }
    if (const JsonAt d = at["blendShapeDeltas"]; d.present()) {
        auto shapes = d.Elements();
        // List i belongs to blendShapes[i]. There may be fewer lists than shapes, but a surplus
        // list would have no name.
        if (shapes.size() > m->blendShapes.size()) {
            d.Error("more delta lists than blend shapes");
            return false;
        }
        for (const JsonAt& shape : shapes) {
            if (!ReadNumbers(shape, &v, kMaxVertices * 4)) return false;
            if (v.size() % 4) {
                shape.Error("not a vertex and three numbers per delta");
                return false;
            }
            // Spreads the sparse list over one entry per vertex. With n = 3, [1, 0, 0.5, 0] moves
            // only vertex 1, by (0, 0.5, 0); if a vertex is listed twice, the last delta wins.
            std::vector<Vector3> deltas(n);
            for (size_t k = 0; k < v.size(); k += 4) {
                if (!IsWhole(v[k], n)) {
                    shape.Error("a delta of no vertex");
                    return false;
                }
                deltas[static_cast<size_t>(v[k])] = {v[k + 1], v[k + 2], v[k + 3]};
            }
            g->blendShapeDeltas.push_back(std::move(deltas));
        }
    }
    g->RecalculateBounds();
    m->geometry = std::move(g);
    return true;
}

// Returns nullopt for a missing mesh without touching `ok`. The flag is only ever lowered here, so
// ReadNode can pass the same one for both of its meshes.
std::optional<ModelMesh> ReadMesh(const JsonAt& at, bool* ok) {
    if (!at.present() || !at.IsObject()) return std::nullopt;
    ModelMesh m;
    m.mesh = at["mesh"].Or(std::string());
    m.blendShapes = ReadNames(at["blendShapes"]);
    m.bones = ReadNames(at["bones"]);
    m.rootBone = at["rootBone"].Or(std::string());
    for (const JsonAt& mat : at["materials"].Elements()) {
        if (!mat.IsObject()) continue;
        ModelMaterial mm;
        mm.name = mat["name"].Or(std::string());
        mm.color = ReadColor(mat["color"]);
        m.materials.push_back(std::move(mm));
    }
    // Comes after the names, because ReadGeometry checks bone indices and delta lists against
    // `m.bones` and `m.blendShapes` and copies `m.mesh`.
    if (!ReadGeometry(at, &m)) *ok = false;
    return m;
}

// Fills `out` and adds the names it meets in the subtree to `names`. False means that this node or
// one below it was refused; the caller then drops the node but goes on with its siblings, so one
// Parse can report problems from several nodes.
bool ReadNode(const JsonAt& at, int depth, ModelNode* out, std::set<std::string>* names) {
    if (!at.IsObject()) return false;
    if (depth > kMaxDepth) {
        at.Error("nested too deeply");
        return false;
    }
    auto name = at["name"].Need<std::string>();
    if (!name || name->empty()) {
        if (name) at["name"].Error("empty");
        return false;
    }
    out->name = *name;
    // Entered before the meshes and animator are read, so a node refused for those does not also
    // make the bones that name it look unknown.
    names->insert(*name);
    if (auto p = ReadVector3(at["position"])) out->position = *p;
    if (auto r = ReadVector3(at["rotation"])) out->rotation = *r;
    if (auto s = ReadVector3(at["scale"])) out->scale = *s;
    bool geometryOk = true;
    out->skinnedMesh = ReadMesh(at["skinnedMesh"], &geometryOk);
    out->mesh = ReadMesh(at["mesh"], &geometryOk);
    if (out->mesh && out->mesh->geometry && !out->mesh->geometry->boneWeights.empty()) {
        at["mesh"]["boneWeights"].Error("a plain mesh follows no bones");
        geometryOk = false;
    }
    if (!geometryOk) return false;
    if (const JsonAt a = at["animator"]; a.present()) {
        std::string error;
        out->animator = AnimatorController::Parse(a.value()->dump(), &error);
        if (!out->animator) {
            a.Error("not an animator controller: " + error);
            return false;
        }
    }
    bool ok = true;
    for (const JsonAt& c : at["children"].Elements()) {
        ModelNode child;
        if (ReadNode(c, depth + 1, &child, names))
            out->children.push_back(std::move(child));
        else
            ok = false;
    }
    return ok;
}

// Goes on after an unknown bone so that the others are reported too, and only ever lowers `ok`.
// Names are looked up in the whole model, not just below `node`.
void CheckBones(const ModelNode& node, const std::set<std::string>& names, JsonErrors& errors,
                bool* ok) {
    if (node.skinnedMesh) {
        for (auto& b : node.skinnedMesh->bones)
            if (!names.count(b)) {
                errors.Add(node.name, "bone \"" + b + "\" names no node of the model");
                *ok = false;
            }
        const std::string& rb = node.skinnedMesh->rootBone;
        if (!rb.empty() && !names.count(rb)) {
            errors.Add(node.name, "root bone \"" + rb + "\" names no node of the model");
            *ok = false;
        }
    }
    for (auto& c : node.children) CheckBones(c, names, errors, ok);
}

MaterialList MakeMaterials(const ModelMesh& m) {
    MaterialList list;
    for (auto& mm : m.materials) {
        auto mat = std::make_shared<Material>();
        mat->name = mm.name;
        if (mm.color) mat->SetColor("_Color", *mm.color);
        list.push_back(std::move(mat));
    }
    return list;
}

// Works on a copy because `geometry` is const and serves later builds too, while a skinned mesh is
// still to be bound. Without geometry the mesh is empty but keeps its name. The blend-shape names
// are added here, as ReadGeometry does not store them in the Mesh.
MeshPtr MakeMesh(const ModelMesh& m) {
    auto mesh = m.geometry ? std::make_shared<Mesh>(*m.geometry) : std::make_shared<Mesh>();
    mesh->name = m.mesh;
    mesh->blendShapes = m.blendShapes;
    return mesh;
}

struct PendingSkin {
    SkinnedMeshRenderer* renderer;
    const ModelMesh* desc;
};

Object* BuildNode(Runtime& rt, Object& parent, const ModelNode& n,
                  std::vector<PendingSkin>* skins) {
    Object* o = rt.CreateObject(n.name, &parent);
    o->transform().localPosition = n.position;
    o->transform().localRotation = Quaternion::Euler(n.rotation.x, n.rotation.y, n.rotation.z);
    o->transform().localScale = n.scale;
    if (n.skinnedMesh) {
        auto* smr = o->AddComponent<SkinnedMeshRenderer>();
        smr->SetSharedMaterials(MakeMaterials(*n.skinnedMesh));
        skins->push_back({smr, &*n.skinnedMesh});
    }
    if (n.mesh) {
        o->AddComponent<MeshFilter>()->sharedMesh = MakeMesh(*n.mesh);
        o->AddComponent<MeshRenderer>()->SetSharedMaterials(MakeMaterials(*n.mesh));
    }
    if (n.animator) o->AddComponent<Animator>()->SetController(n.animator);
    for (auto& c : n.children) BuildNode(rt, *o, c, skins);
    return o;
}

}  // namespace

std::shared_ptr<const ModelDescriptor> ModelDescriptor::Parse(const std::string& json,
                                                              std::string* error,
                                                              const std::string& source) {
    JsonErrors found(source);
    // `error` is written on every exit, also on success, where it may list problems that did not
    // refuse the model, such as a bad colour. Callers should judge by the returned pointer.
    auto finish = [&](std::shared_ptr<const ModelDescriptor> d) {
        if (error) *error = found.Joined();
        return d;
    };
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        found.Add("", "not a JSON object");
        return finish(nullptr);
    }
    const JsonAt root(doc, found);
    auto d = std::make_shared<ModelDescriptor>();
    d->name = root["name"].Or(std::string());
    d->skin = root["skin"].Or(std::string());
    std::set<std::string> names;
    bool ok = true;
    for (const JsonAt& n : root["nodes"].Elements()) {
        ModelNode node;
        if (ReadNode(n, 0, &node, &names))
            d->nodes.push_back(std::move(node));
        else
            ok = false;
    }
    for (auto& n : d->nodes) CheckBones(n, names, found, &ok);
    if (!d->skin.empty() && !names.count(d->skin)) {
        found.Add("skin", "\"" + d->skin + "\" names no node of the model");
        ok = false;
    }
    return finish(ok ? d : nullptr);
}

void ModelDescriptor::Build(Object& root) const {
    Runtime& rt = root.runtime();
    if (!name.empty()) root.SetName(name);
    std::vector<PendingSkin> skins;
    for (auto& n : nodes) BuildNode(rt, root, n, &skins);
    // Bones are bound once the whole tree stands, so a mesh may name any node.
    // The mesh is bound to its bones where they stand in the model as built.
    for (auto& s : skins) {
        MeshPtr mesh = MakeMesh(*s.desc);
        // Bone weights hold positions in this list, so the handles must be added in the same
        // order, and before BindToBones uses them.
        for (auto& b : s.desc->bones) s.renderer->bones.push_back(MakeHandle(FindDeep(root, b)));
        BindToBones(*s.renderer, *mesh);
        if (!s.desc->rootBone.empty())
            s.renderer->rootBone = MakeHandle(FindDeep(root, s.desc->rootBone));
        s.renderer->SetSharedMesh(std::move(mesh));
    }
    auto* mr = root.AddComponent<ModelRoot>();
    if (!skin.empty()) mr->skin = MakeHandle(FindDeep(root, skin));
}

// The lambda owns a copy of the descriptor, so the template may outlive this object; the copy
// shares the geometry and animator pointers.
Template ModelDescriptor::AsTemplate(const std::string& templateName) const {
    auto self = std::make_shared<const ModelDescriptor>(*this);
    return Template{templateName, [self](Object& root) { self->Build(root); }, true};
}

// Matches the exact spelling, so "ui" gives -1.
int NameToLayer(const std::string& name) {
    static const std::pair<const char*, int> kLayers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (auto& [n, l] : kLayers)
        if (name == n) return l;
    return -1;
}

// With duplicate names the first match hides the rest: the whole subtree of an earlier child is
// searched before the next child. Null when nothing matches.
Object* FindDeep(Object& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (Object* c : root.children())
        if (Object* f = FindDeep(*c, name)) return f;
    return nullptr;
}

// The list is a snapshot of raw pointers and does not follow later changes to the tree.
std::vector<Object*> DescendantsDepthFirst(Object& root) {
    std::vector<Object*> out;
    std::function<void(Object&)> walk = [&](Object& o) {
        for (Object* c : o.children()) {
            out.push_back(c);
            walk(*c);
        }
    };
    walk(root);
    return out;
}

}  // namespace engine
