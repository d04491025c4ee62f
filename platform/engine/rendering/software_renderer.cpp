/*
 * Draws the scene and the user interface into a RenderTexture on the CPU. DrawScreen sorts the
 * cameras that have no target of their own, runs DrawScene for each and then DrawScreenWidgets
 * once over the result. DrawScene walks the object tree, brings meshes to world space, projects
 * their triangles and hands them to Raster, whose depth buffer decides what is in front. Widgets
 * and GUI handlers are blended on top without a depth test. Coordinates have y going up from the
 * bottom left, while pixel and depth rows are stored top first, so the row is flipped on writing.
 */
#include "platform/engine/rendering/software_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/font.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/rendering/png.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/text_metric.h"
#include "platform/engine/ui/widgets.h"

namespace engine {
namespace {

bool IsPng(const std::vector<unsigned char>& b) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

struct ScreenVertex {
    float x, y, z;  // pixels (origin bottom left) and depth along the camera's forward
};

// Draws into the pixel and depth buffers of one RenderTexture. The size is read once at
// construction, so the texture must keep it while a Raster is in use. Triangle, Fill and Line test
// and update the depth buffer and overwrite the colour; Rect and Blend ignore depth and mix by
// alpha.
class Raster {
  public:
    Raster(RenderTexture& t) : t_(t), w_(t.width()), h_(t.height()) {}

    void Clear(Color32 c) {
        std::fill(t_.pixels().begin(), t_.pixels().end(), c);
        ClearDepth();
    }
    void ClearDepth() {
        // Infinity is farther than any finite depth, so the first surface drawn at a pixel passes
        // the test.
        std::fill(t_.depthBuffer().begin(), t_.depthBuffer().end(),
                  std::numeric_limits<float>::infinity());
    }

    // A triangle with depth test; vertices behind the near plane drop the triangle.
    void Triangle(ScreenVertex a, ScreenVertex b, ScreenVertex c, float nearZ, Color32 col) {
        Fill(a, b, c, nearZ, [col](float, float, float) { return col; });
    }

    // A triangle whose pixels' colours `at(w0, w1, w2)` gives from their barycentric weights.
    template <class At>
    void Fill(ScreenVertex a, ScreenVertex b, ScreenVertex c, float nearZ, const At& at) {
        if (a.z < nearZ || b.z < nearZ || c.z < nearZ) return;
        // Twice the signed area, negative for one of the two windings. Dividing the edge values by
        // it makes the weights positive inside either way, so both sides of a triangle are drawn.
        float area = Edge(a, b, c.x, c.y);
        // A triangle seen edge-on has no area to divide by, and a coordinate that is not finite
        // ends here too.
        if (std::fabs(area) < 1e-6f || !std::isfinite(area)) return;
        // The bounding box is cut to the target, so the loops below need no bounds test per pixel.
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        // The weights change by a constant step from one pixel to the next along a row.
        const float step0 = -(c.y - b.y) / area, step1 = -(a.y - c.y) / area;
        for (int y = y0; y <= y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            const float px0 = static_cast<float>(x0) + 0.5f;
            // Weights are taken at the pixel's centre. For a (0,0), b (4,0), c (0,4) the area
            // value is 16 and pixel (0,0) gets w0 = 12/16 = 0.75 and w1 = 2/16 = 0.125; step0 is
            // -0.25, so the next pixel has w0 = 0.5.
            float w0 = Edge(b, c, px0, py) / area;
            float w1 = Edge(c, a, px0, py) / area;
            Color32* row = t_.pixels().data() + static_cast<size_t>(h_ - 1 - y) * w_;
            float* depthRow = t_.depthBuffer().data() + static_cast<size_t>(h_ - 1 - y) * w_;
            for (int x = x0; x <= x1; ++x, w0 += step0, w1 += step1) {
                const float w2 = 1 - w0 - w1;
                // A weight of exactly 0 counts as inside, so triangles sharing an edge leave no
                // gap between them.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                // Written as a negated less-than so that a NaN depth is refused. At equal depth
                // the pixel drawn first stays.
                if (!(z < depthRow[x])) continue;
                depthRow[x] = z;
                row[x] = at(w0, w1, w2);
            }
        }
    }

    // A line `width` pixels wide, depth tested.
    void Line(ScreenVertex a, ScreenVertex b, float nearZ, float width, Color32 col) {
        if (a.z < nearZ || b.z < nearZ) return;
        float dx = b.x - a.x, dy = b.y - a.y;
        // One step per pixel along the longer axis. At least one step avoids dividing by zero when
        // both ends fall together, and the cap bounds the work for a line reaching far outside the
        // picture.
        int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
        steps = std::clamp(steps, 1, 20000);
        // Each step stamps a square of side 2r + 1: width 5 gives r = 2 and a 5 x 5 square, width
        // 1 a single pixel.
        int r = std::max(0, static_cast<int>(width / 2));
        for (int i = 0; i <= steps; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(steps);
            int x = static_cast<int>(a.x + dx * f), y = static_cast<int>(a.y + dy * f);
            float z = a.z + (b.z - a.z) * f - 1e-3f;  // a line on a surface shows
            for (int oy = -r; oy <= r; ++oy)
                for (int ox = -r; ox <= r; ++ox) Plot(x + ox, y + oy, z, col);
        }
    }

    // A screen rectangle (pixels, origin bottom left), blended over what is there.
    void Rect(float x, float y, float w, float h, Color32 col) {
        // Rounded outwards, so a pixel the rectangle only touches is filled whole: x = 1.2 with w
        // = 2 covers pixels 1, 2 and 3. The upper bounds are exclusive.
        int x0 = std::max(0, static_cast<int>(std::floor(x)));
        int x1 = std::min(w_, static_cast<int>(std::ceil(x + w)));
        int y0 = std::max(0, static_cast<int>(std::floor(y)));
        int y1 = std::min(h_, static_cast<int>(std::ceil(y + h)));
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) Blend(px, py, col);
    }

    void Blend(int x, int y, Color32 c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0) return;
        Color32& d = At(x, y);
        int a = c.a;
        auto mix = [a](uint8_t s, uint8_t t) {
            // Integer mix with 127 added for rounding: 200 over 100 at alpha 128 is (25600 + 12700
            // + 127) / 255 = 150.
            return static_cast<uint8_t>((s * a + t * (255 - a) + 127) / 255);
        };
        // The alpha adds up as coverage, so an opaque target stays at 255 whatever is blended over
        // it.
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
             static_cast<uint8_t>(std::min(255, a + d.a * (255 - a) / 255))};
    }

  private:
    // Twice the signed area of a, b and the point; positive when the point lies to the left of the
    // way from a to b, with y up.
    static float Edge(ScreenVertex a, ScreenVertex b, float x, float y) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    }
    // Has no bounds check of its own: Blend tests x and y before it calls this.
    Color32& At(int x, int y) { return t_.pixels()[static_cast<size_t>(h_ - 1 - y) * w_ + x]; }
    void Plot(int x, int y, float z, Color32 col) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        size_t i = static_cast<size_t>(h_ - 1 - y) * w_ + x;
        float& depth = t_.depthBuffer()[i];
        if (!(z < depth)) return;
        depth = z;
        t_.pixels()[i] = col;
    }

    RenderTexture& t_;
    int w_, h_;
};

Color32 Shade(Color32 c, float light) {
    auto f = [light](uint8_t v) {
        // Rounded and held to 0..255, since a plain cast of a larger value would not fit the byte.
        return static_cast<uint8_t>(std::clamp(std::lround(v * light), 0L, 255L));
    };
    return {f(c.r), f(c.g), f(c.b), 255};
}

}  // namespace

// Finds a sprite's RGBA bytes, top row first, trying the cheapest source first: raw bytes, the
// pixels of its texture, an earlier decoding, and last a PNG decoding that is stored in the
// sprite. The pointer leads into the sprite or its texture, so it holds only while those keep
// their buffers. nullptr means there is nothing to draw.
const unsigned char* SoftwareRenderer::PixelsOf(const SpriteAsset& sprite) {
    const size_t size = static_cast<size_t>(std::max(sprite.width, 0)) *
                        static_cast<size_t>(std::max(sprite.height, 0)) * 4;
    if (size == 0) return nullptr;
    // Length alone does not prove raw pixels: a 16 x 16 sprite needs 1024 bytes, and a PNG file
    // could be just as long, so the signature is checked too.
    if (sprite.bytes.size() == size && !IsPng(sprite.bytes)) return sprite.bytes.data();
    if (auto* s = dynamic_cast<const Sprite*>(&sprite);
        s && s->bytes.empty() && s->texture && s->texture->pixels().size() * 4 == size)
        return reinterpret_cast<const unsigned char*>(s->texture->pixels().data());
    if (sprite.decoded.size() == size) return sprite.decoded.data();
    // A failure is remembered, so that a broken picture is not decoded again for each frame.
    if (sprite.decodeFailed) return nullptr;
    int w = 0, h = 0;
    std::vector<Color32> px;
    std::string error;
    // A picture of another size than the sprite states counts as failed, because callers index the
    // bytes by the sprite's own width and height.
    if (!DecodePng(std::string(sprite.bytes.begin(), sprite.bytes.end()), &w, &h, &px, &error) ||
        w != sprite.width || h != sprite.height) {
        sprite.decodeFailed = true;
        return nullptr;
    }
    sprite.decoded.resize(size);
    std::memcpy(sprite.decoded.data(), px.data(), size);
    return sprite.decoded.data();
}

namespace {

// The drawn material's colour if there is one, else a colour derived from the object's name, so
// that objects without a material can still be told apart.
Color32 ObjectColor(const Object& o) {
    if (auto* r = o.GetComponent<Renderer>())
        if (const Material* m = r->drawnMaterial()) return ToColor32(m->color());
    return SoftwareRenderer::ColorForName(o.name());
}

// The one light of the scene: from above, a little to the side and in front of her.
const Vector3 kLightDirection = Vector3{0.35f, 0.8f, -0.5f}.Normalized();
// The light a face keeps when turned away from the lamp: a colour value of 200 falls to 76 there
// and stays 200 on a face turned straight to it.
constexpr float kAmbient = 0.38f;

// A bone's place in the world this frame.
struct BoneFrame {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 Apply(Vector3 local) const {
        // Scale first, then rotation, then position; the vertex loop in Skinned undoes the bind
        // pose in the reverse order.
        return position + rotation * Vector3::Scale(scale, local);
    }
};

// One camera's pass over the scene. Textured and Triangles read their vertices from world, so that
// buffer must hold the current mesh, index for index, before either is called. The camera and the
// raster are held by reference and must outlive this object.
struct SceneDraw {
    const Camera& cam;
    Raster& raster;
    Vector3 camPosition;
    std::vector<Vector3> world;  // a mesh's vertices in the world, reused mesh to mesh
    std::vector<BoneFrame> frames;
    std::vector<Color32> tinted;  // a textured mesh's picture in its tint

    ScreenVertex Project(Vector3 w) const {
        Vector3 s = cam.WorldToScreenPoint(w);
        return {s.x, s.y, s.z};
    }

    void Face(Vector3 a, Vector3 b, Vector3 c, Color32 base) {
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        // Both sides are lit alike: the side toward the camera is the one seen.
        if (Vector3::Dot(n, camPosition - a) < 0) n = -n;
        // A face turned away from the light has a negative dot product; cut to 0, it leaves the
        // ambient part alone.
        float light = kAmbient + (1 - kAmbient) * std::max(0.0f, Vector3::Dot(n, kLightDirection));
        raster.Triangle(Project(a), Project(b), Project(c), cam.nearClipPlane, Shade(base, light));
    }

    void Box(Vector3 lo, Vector3 hi, Color32 col) {
        std::array<Vector3, 8> p;
        // The bits of the corner's number pick the high side of x, y and z: corner 5 is (hi.x,
        // lo.y, hi.z).
        for (int i = 0; i < 8; ++i)
            p[static_cast<size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
                                         (i & 4) ? hi.z : lo.z};
        // Each row goes round its face's edge, so corners 0-1-2 and 0-2-3 of a row make up the
        // whole quad. The winding does not matter, as Face turns the normal toward the camera.
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : kFaces) {
            Face(p[f[0]], p[f[1]], p[f[2]], col);
            Face(p[f[0]], p[f[2]], p[f[3]], col);
        }
    }

    // A mesh with a picture on it (its material's main texture), shown as it is, unlit.
    bool Textured(const Mesh& m, const Material* mat, Color32 tint) {
        // Without one uv per vertex the look-ups below would read past the array. False tells the
        // caller to draw the mesh shaded in its colour instead.
        if (!mat || m.uv.size() != m.vertices.size()) return false;
        auto sprite = std::dynamic_pointer_cast<const SpriteAsset>(mat->GetTexture("_MainTex"));
        const unsigned char* px = sprite ? SoftwareRenderer::PixelsOf(*sprite) : nullptr;
        if (!px) return false;
        const int tw = sprite->width, th = sprite->height;
        // The picture tinted once, so a pixel is one look-up.
        tinted.resize(static_cast<size_t>(tw) * static_cast<size_t>(th));
        for (size_t i = 0; i < tinted.size(); ++i)
            tinted[i] = {static_cast<uint8_t>(px[4 * i] * tint.r / 255),
                         static_cast<uint8_t>(px[4 * i + 1] * tint.g / 255),
                         static_cast<uint8_t>(px[4 * i + 2] * tint.b / 255), 255};
        const Color32* texels = tinted.data();
        const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
        const Vector2 scale = mat->mainTextureScale, offset = mat->mainTextureOffset;
        // Leftover indices that make no full triple are ignored. The sum is on the left because
        // size() - 2 would wrap around for an empty list.
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            if (!m.ValidTriangle(t)) continue;
            size_t i0 = static_cast<size_t>(m.triangles[t]),
                   i1 = static_cast<size_t>(m.triangles[t + 1]),
                   i2 = static_cast<size_t>(m.triangles[t + 2]);
            Vector2 u0 = m.uv[i0], u1 = m.uv[i1], u2 = m.uv[i2];
            raster.Fill(Project(world[i0]), Project(world[i1]), Project(world[i2]),
                        cam.nearClipPlane, [&](float w0, float w1, float w2) {
                            float u = (w0 * u0.x + w1 * u1.x + w2 * u2.x) * scale.x + offset.x;
                            float v = (w0 * u0.y + w1 * u1.y + w2 * u2.y) * scale.y + offset.y;
                            // Repeats the picture: u = 1.25 becomes 0.25 and u = -0.25 becomes
                            // 0.75.
                            if (u < 0 || u >= 1) u -= std::floor(u);
                            if (v < 0 || v >= 1) v -= std::floor(v);
                            // A tiny negative u can round up to exactly 1 when wrapped, which
                            // would give column tw; the minimum keeps it on the last one.
                            int x = std::min(tw - 1, static_cast<int>(u * ftw));
                            // v runs upwards but the rows are stored top first: with 64 rows, v =
                            // 0 reads row 63 and v = 0.99 reads row 0.
                            int row = std::clamp(th - 1 - static_cast<int>(v * fth), 0, th - 1);
                            return texels[static_cast<size_t>(row) * static_cast<size_t>(tw) +
                                          static_cast<size_t>(x)];
                        });
        }
        return true;
    }

    void Triangles(const Mesh& m, Color32 col) {
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3)
            if (m.ValidTriangle(t))
                Face(world[static_cast<size_t>(m.triangles[t])],
                     world[static_cast<size_t>(m.triangles[t + 1])],
                     world[static_cast<size_t>(m.triangles[t + 2])], col);
    }

    // A skinned mesh where its bones stand now: each vertex, moved by the blend shapes'
    // weights, follows its bones from where they stood at binding.
    void Skinned(const SkinnedMeshRenderer& smr, Color32 col) {
        const Mesh* m = smr.sharedMesh().get();
        if (!m || m->vertices.empty()) return;
        const Transform& own = smr.transform();
        const size_t n = m->vertices.size();
        // Starts from the mesh's own vertices, because the blend shapes add their deltas in that
        // space, before any transform.
        world.assign(m->vertices.begin(), m->vertices.end());
        for (size_t s = 0; s < m->blendShapeDeltas.size(); ++s) {
            // Weights are percentages: 50 adds half of each delta.
            float w = smr.GetBlendShapeWeight(static_cast<int>(s)) / 100.0f;
            const auto& d = m->blendShapeDeltas[s];
            // A shape whose delta count differs from the vertex count is left out, as its deltas
            // could not be matched to vertices.
            if (w == 0 || d.size() != n) continue;
            for (size_t i = 0; i < n; ++i) world[i] += d[i] * w;
        }
        // Skinning needs weights for each vertex and a bind pose for each bone. If either is
        // lacking, the mesh is drawn rigid under its own transform.
        const bool skinned = m->boneWeights.size() == n && !smr.bones.empty() &&
                             m->bindPoses.size() == smr.bones.size();
        if (!skinned) {
            for (auto& v : world) v = own.TransformPoint(v);
            Triangles(*m, col);
            return;
        }
        // Each bone's move from its bind pose, as one place in the world per bone.
        frames.clear();
        for (size_t b = 0; b < smr.bones.size(); ++b) {
            const Object* bone = smr.bones[b].get();
            const BindPose& bind = m->bindPoses[b];
            // Inverse of the bind scale, needed to undo it. An axis with scale 0 gets 0 in place
            // of a division by zero.
            Vector3 inv{bind.scale.x ? 1 / bind.scale.x : 0, bind.scale.y ? 1 / bind.scale.y : 0,
                        bind.scale.z ? 1 / bind.scale.z : 0};
            // The bones' places are already in the world, so the mesh's own transform plays no
            // part, except for a missing bone, which gets its bind pose carried along by that
            // transform.
            BoneFrame now =
                bone ? BoneFrame{bone->transform().position(), bone->transform().rotation(),
                                 bone->transform().lossyScale()}
                     : BoneFrame{own.TransformPoint(bind.position), own.rotation() * bind.rotation,
                                 bind.scale};
            // world = now(bind^-1(v)); kept as the pieces the vertex loop applies.
            frames.push_back(now);
            // Two frames per bone: the current one at 2b and the inverse bind pose at 2b + 1, so
            // bone 3 uses 6 and 7. The second holds the plain bind position, which the vertex loop
            // subtracts.
            frames.push_back({bind.position, bind.rotation.Inverse(), inv});
        }
        for (size_t i = 0; i < n; ++i) {
            const BoneWeight& bw = m->boneWeights[i];
            Vector3 v = world[i], out{};
            // Up to four bones pull on a vertex. Influences without weight or with a bone number
            // past the list are skipped.
            for (int k = 0; k < 4; ++k) {
                if (bw.weight[k] <= 0 || static_cast<size_t>(bw.bone[k]) * 2 >= frames.size())
                    continue;
                const BoneFrame& now = frames[static_cast<size_t>(bw.bone[k]) * 2];
                const BoneFrame& bind = frames[static_cast<size_t>(bw.bone[k]) * 2 + 1];
                Vector3 local = Vector3::Scale(bind.scale, bind.rotation * (v - bind.position));
                // A weighted sum of where each bone alone would put the vertex: weights 0.75 and
                // 0.25 place it a quarter of the way from the first result to the second. The
                // weights are not normalised here, so they have to add up to 1 already.
                out += now.Apply(local) * bw.weight[k];
            }
            world[i] = out;
        }
        Triangles(*m, col);
    }

    void Visit(const Object& o) {
        // An inactive or destroyed object hides its whole subtree, while a layer the camera leaves
        // out hides only the object itself.
        if (!o.activeInHierarchy() || o.destroyed()) return;
        // The range check comes first because shifting a 32-bit mask by 32 or more, or by a
        // negative count, is undefined. Mask 5 (binary 101) draws layers 0 and 2 but not 1.
        bool drawn = o.layer >= 0 && o.layer < 32 && (cam.cullingMask >> o.layer & 1u);
        if (!drawn) {
            for (const Object* c : o.children()) Visit(*c);
            return;
        }
        Color32 col = ObjectColor(o);
        if (SoftwareRenderer::drawColliders)
            for (auto* box : o.GetComponents<BoxCollider>())
                if (box->enabled()) Box(box->worldMin(), box->worldMax(), col);
        if (auto* mf = o.GetComponent<MeshFilter>(); mf && mf->enabled() && mf->drawnMesh()) {
            const Mesh& m = *mf->drawnMesh();
            const Transform& tr = o.transform();
            world.clear();
            // One world vertex per mesh vertex, in the same order, so the mesh's triangle indices
            // fit both lists.
            for (const Vector3& v : m.vertices) world.push_back(tr.TransformPoint(v));
            auto* r = o.GetComponent<Renderer>();
            if (!Textured(m, r ? r->drawnMaterial() : nullptr, col)) Triangles(m, col);
        }
        for (auto* smr : o.GetComponents<SkinnedMeshRenderer>())
            if (smr->enabled()) Skinned(*smr, col);
        for (auto* line : o.GetComponents<LineRenderer>()) {
            if (!line->enabled()) continue;
            auto pts = line->WorldPositions();
            Color32 lc = ToColor32(line->material ? line->material->color() : line->color);
            // Starts at 1 to pair each point with the one before it; a line of no points or one
            // draws nothing.
            for (size_t i = 1; i < pts.size(); ++i) {
                ScreenVertex a = Project(pts[i - 1]), b = Project(pts[i]);
                // Width in pixels at the line's depth.
                Vector3 side = cam.WorldToScreenPoint(
                    pts[i] + cam.transform().right() * std::max(line->startWidth, line->endWidth));
                // The distance on screen between the point and one moved sideways by the line's
                // width. The clamp keeps a distant line at least one pixel wide and a near one
                // within 64.
                float px = std::fabs(side.x - b.x);
                raster.Line(a, b, cam.nearClipPlane, std::clamp(px, 1.0f, 64.0f), lc);
            }
        }
        for (const Object* c : o.children()) Visit(*c);
    }
};

}  // namespace

bool SoftwareRenderer::drawColliders = false;

Color32 SoftwareRenderer::ColorForName(const std::string& name) {
    // FNV-1a, so a name always gets the same colour on every machine.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // Masked with 0xbf, each part is at most 191, so 64 + 191 = 255 still fits the byte, and no
    // channel falls below 64.
    return {static_cast<uint8_t>(64 + (h & 0xbf)), static_cast<uint8_t>(64 + ((h >> 8) & 0xbf)),
            static_cast<uint8_t>(64 + ((h >> 16) & 0xbf)), 255};
}

// Draws one camera's view. The depth is cleared in either case, since depths measured from another
// camera mean nothing here; without clearColor the picture already in the target stays behind the
// new one.
void SoftwareRenderer::DrawScene(Runtime& rt, const Camera& camera, RenderTexture& target,
                                 bool clearColor) {
    if (!target.valid() || target.released()) return;
    Raster raster(target);
    Color32 bg = ToColor32(camera.backgroundColor);
    bg.a = 255;
    if (clearColor)
        raster.Clear(bg);
    else
        raster.ClearDepth();
    SceneDraw draw{camera, raster, camera.transform().position(), {}, {}, {}};
    for (const Object* root : rt.RootObjects()) draw.Visit(*root);
}

namespace {

// A rich-text tag the widget does not show ("<b>", "</color>", "<size=40>", ...): its
// length from `at`, else 0.
size_t TagLength(const std::u32string& s, size_t at) {
    if (s[at] != U'<') return 0;
    size_t end = s.find(U'>', at);
    if (end == std::u32string::npos || end - at > 32) return 0;
    std::u32string inner = s.substr(at + 1, end - at - 1);
    if (!inner.empty() && inner[0] == U'/') inner.erase(0, 1);
    for (const std::u32string& t : {std::u32string(U"b"), std::u32string(U"i"),
                                    std::u32string(U"color"), std::u32string(U"size")})
        if (inner == t || inner.rfind(t + U"=", 0) == 0) return end - at + 1;
    return 0;
}

// A text widget's letters, line by line as the widget wraps them, in the font's glyphs at
// the widget's size (scaled to the target), placed by its alignment; a letter no font has
// is a block.
void DrawText(Raster& raster, const Text& text, engine::Rect r, float sx, float sy, Color32 col) {
    FontRasterizer& fonts = FontRasterizer::Shared();
    // Held to the sizes the rasterizer accepts; outside 1..512 it would give no glyph at all.
    const int px = std::clamp(static_cast<int>(std::lround(text.fontSize * sy)), 1, 512);
    const float lineH =
        TextMetric::LineHeight(static_cast<float>(text.fontSize), text.lineSpacing) * sy;
    std::vector<std::u32string> lines;
    for (const std::string& line : text.Lines()) {
        std::u32string u = TextMetric::Decode(line), shown;
        for (size_t i = 0; i < u.size(); ++i) {
            if (size_t n = text.supportRichText ? TagLength(u, i) : 0) {
                // One less than the tag's length, as the loop adds the last step: in "<b>Hi" the
                // tag takes 0 to 2 and reading goes on at 3.
                i += n - 1;
                continue;
            }
            shown += u[i];
        }
        lines.push_back(std::move(shown));
    }
    const float boxX = r.x * sx, boxY = r.y * sy, boxW = r.width * sx, boxH = r.height * sy;
    if (text.verticalOverflow == VerticalWrapMode::Truncate && boxH > 0) {
        // At least one line stays, however low the box. With 50 pixels and lines of 20, 50.5 / 20
        // gives 2 lines. The half pixel absorbs rounding, and the two limits avoid a cast out of
        // range and a division by zero.
        size_t fit = std::max<size_t>(
            1, static_cast<size_t>(std::min(boxH + 0.5f, 1e6f) / std::max(lineH, 1.0f)));
        if (lines.size() > fit) lines.resize(fit);
    }
    const int anchor = static_cast<int>(text.alignment);  // rows of three: upper, middle, lower
    // Value 5 gives column 2 and row 1: right and middle.
    const int column = anchor % 3, row = anchor / 3;
    const float blockH = lineH * static_cast<float>(lines.size());
    // The top edge of the text block, with y up. For a box from y = 100, 60 high, and a block of
    // 40, it is 160 for upper, 150 for middle and 140 for lower.
    float top = boxY + boxH;  // upper
    if (row == 1) top = boxY + (boxH + blockH) / 2;
    if (row == 2) top = boxY + blockH;
    const float ascent = fonts.Ascender(px);
    const float em = static_cast<float>(px);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::u32string& line = lines[k];
        // Measured with the same advances the drawing loop uses; otherwise centred and
        // right-aligned lines would be off.
        float width = 0;
        for (char32_t c : line) {
            const Glyph* g = fonts.Get(c, px);
            width += g ? g->advance : TextMetric::Advance(c, em);
        }
        float pen = boxX;
        if (column == 1) pen = boxX + (boxW - width) / 2;
        if (column == 2) pen = boxX + boxW - width;
        const float lineTop = top - lineH * static_cast<float>(k);
        // The space beyond the letter size is split evenly above and below: top 100, line height
        // 24, size 20 and ascent 18 put the baseline at 100 - 2 - 18 = 80.
        const int baseline = static_cast<int>(std::lround(lineTop - (lineH - em) / 2 - ascent));
        for (char32_t c : line) {
            const Glyph* g = fonts.Get(c, px);
            if (!g) {
                float adv = TextMetric::Advance(c, em);
                // A space moves the pen without leaving a block.
                if (c != U' ')
                    raster.Rect(pen + adv * 0.1f, lineTop - lineH + em * 0.1f, adv * 0.8f,
                                em * 0.8f, col);
                pen += adv;
                continue;
            }
            const int x0 = static_cast<int>(std::lround(pen)) + g->left;
            for (int gy = 0; gy < g->height; ++gy)
                for (int gx = 0; gx < g->width; ++gx) {
                    uint8_t cover = g->coverage[static_cast<size_t>(gy) * g->width + gx];
                    if (!cover) continue;
                    Color32 c2 = col;
                    // Coverage scales the text's alpha: 128 of 255 at alpha 128 gives 64, which
                    // smooths the letter's edge.
                    c2.a = static_cast<uint8_t>(cover * col.a / 255);
                    // Bitmap rows go down while y goes up: with baseline 80 and top 14, row 0
                    // lands at y = 93 and row 13 at 80.
                    raster.Blend(x0 + gx, baseline + g->top - 1 - gy, c2);
                }
            // The pen keeps its fraction and is rounded only where a glyph is placed, so rounding
            // errors do not add up along the line.
            pen += g->advance;
        }
    }
}

}  // namespace

bool SoftwareRenderer::DrawScreen(Runtime& rt, RenderTexture& target, std::string* error,
                                  std::vector<Camera*>* drawn) {
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (!c->targetTexture) cameras.push_back(c);
    if (cameras.empty()) {
        if (error) *error = "no camera draws the screen";
        return false;
    }
    // Lower depth first, so later cameras draw over earlier ones; cameras of equal depth keep the
    // order they were listed in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    bool first = true;
    for (Camera* c : cameras) {
        // Runs before this camera's scene is drawn, so what it changes shows in the same picture.
        c->RunPreRender();
        // The first camera clears the colour whatever its flags say, or the target's previous
        // contents would show through.
        DrawScene(rt, *c, target, first || c->clearFlags == CameraClearFlags::SolidColor);
        first = false;
    }
    DrawScreenWidgets(rt, target);
    if (drawn) *drawn = std::move(cameras);
    return true;
}

void SoftwareRenderer::DrawScreenWidgets(Runtime& rt, RenderTexture& target) {
    if (!target.valid() || target.released()) return;
    Raster raster(target);
    // From screen units to target pixels: a target 1920 wide for a screen of 960 gives 2. The
    // maximum avoids a division by zero.
    float sx =
        static_cast<float>(target.width()) / static_cast<float>(std::max(Screen::width(), 1));
    float sy =
        static_cast<float>(target.height()) / static_cast<float>(std::max(Screen::height(), 1));
    // Canvases by their sorting order (lower first), each in tree order.
    std::vector<std::pair<int, Graphic*>> graphics;
    for (Object* root : rt.RootObjects()) {
        std::vector<Graphic*> found;
        root->GetComponentsInChildren<Graphic>(found, false);
        // A graphic with no canvas above it has no sorting order and is not drawn.
        for (Graphic* g : found)
            if (g->isActiveAndEnabled())
                if (auto* canvas = g->gameObject().GetComponentInParent<Canvas>())
                    graphics.emplace_back(canvas->sortingOrder, g);
    }
    std::stable_sort(graphics.begin(), graphics.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto [order, g] : graphics) {
        auto* rect = g->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        engine::Rect r = rect->worldRect();
        Color32 col = ToColor32(g->color);
        // The effective alpha replaces the colour's own: 0.5 becomes 128. The clamp keeps the
        // result within a byte.
        col.a = static_cast<uint8_t>(std::lround(Clamp01(g->EffectiveAlpha()) * 255.0f));
        if (auto* img = dynamic_cast<Image*>(g)) {
            auto sprite = img->sprite;
            const unsigned char* pixels = sprite ? PixelsOf(*sprite) : nullptr;
            if (pixels) {
                // The sprite's pixels, scaled into the rectangle (nearest pixel).
                int x0 = static_cast<int>(r.x * sx), y0 = static_cast<int>(r.y * sy);
                int w = static_cast<int>(r.width * sx), h = static_cast<int>(r.height * sy);
                for (int py = 0; py < h; ++py)
                    for (int px = 0; px < w; ++px) {
                        // Nearest column by integer division: a sprite 4 wide drawn 8 wide gives
                        // pixel 5 the column 5 * 4 / 8 = 2.
                        int tx = px * sprite->width / std::max(w, 1);
                        // Counts up from the sprite's last row, as py starts at the bottom edge: 4
                        // rows drawn 8 high give py = 0 row 3 and py = 7 row 0.
                        int trow = sprite->height - 1 - py * sprite->height / std::max(h, 1);
                        size_t i = (static_cast<size_t>(trow) * sprite->width + tx) * 4;
                        // Tinted by the image's colour, as the widget shows it.
                        Color32 c{static_cast<uint8_t>(pixels[i] * col.r / 255),
                                  static_cast<uint8_t>(pixels[i + 1] * col.g / 255),
                                  static_cast<uint8_t>(pixels[i + 2] * col.b / 255),
                                  static_cast<uint8_t>(pixels[i + 3] * col.a / 255)};
                        raster.Blend(x0 + px, y0 + py, c);
                    }
            } else {
                if (img->spriteName.empty()) {
                    // A plain panel: its colour.
                    raster.Rect(r.x * sx, r.y * sy, r.width * sx, r.height * sy, col);
                } else {
                    // A picture that is not there: its frame only, so it hides nothing.
                    const float x = r.x * sx, y = r.y * sy, w = r.width * sx, h = r.height * sy;
                    // The frame is 4% of the shorter side, at least one pixel: 200 x 100 gets 4
                    // pixels.
                    const float t = std::max(1.0f, std::min(w, h) * 0.04f);
                    raster.Rect(x, y, w, t, col);
                    raster.Rect(x, y + h - t, w, t, col);
                    raster.Rect(x, y, t, h, col);
                    raster.Rect(x + w - t, y, t, h, col);
                }
            }
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            DrawText(raster, *text, r, sx, sy, col);
        }
    }
    // The GUI pass: immediate drawing in screen pixels, scaled like the widgets.
    struct Painter : GuiPainter {
        Raster& raster;
        float sx, sy;
        Painter(Raster& r, float x, float y) : raster(r), sx(x), sy(y) {}
        void FillRect(float x, float y, float w, float h, Color c) override {
            raster.Rect(x * sx, y * sy, w * sx, h * sy, ToColor32(c));
        }
        void Line(Vector2 a, Vector2 b, Color c) override {
            Color32 col = ToColor32(c);
            float dx = (b.x - a.x) * sx, dy = (b.y - a.y) * sy;
            // Steps are counted after scaling, so the line has no gaps on a target larger than the
            // screen.
            int steps =
                std::clamp(static_cast<int>(std::max(std::fabs(dx), std::fabs(dy))), 1, 20000);
            for (int i = 0; i <= steps; ++i) {
                float f = static_cast<float>(i) / static_cast<float>(steps);
                raster.Blend(static_cast<int>(a.x * sx + dx * f),
                             static_cast<int>(a.y * sy + dy * f), col);
            }
        }
    } painter(raster, sx, sy);
    // Handlers are collected from all roots before the first one runs, and they draw after the
    // widgets, so their output lies on top.
    std::vector<IGuiHandler*> handlers;
    for (Object* root : rt.RootObjects())
        root->GetComponentsInChildren<IGuiHandler>(handlers, false);
    for (IGuiHandler* h : handlers)
        if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) h->OnGUI(painter);
}

}  // namespace engine
