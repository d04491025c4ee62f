#!/usr/bin/env python3
"""Writes the skin content: the catalogue (content/resources/catalogue/skin_data.json),
the built-in bundle descriptions of her model, the part models (low-poly meshes bound to
the bones they name, with per-vertex bone weights and blend-shape deltas) and the icons
(content/bundles/src/skins.json, icons.json), the background pictures' bundle
descriptions and the pictures themselves (content/bundles/src/pictures/).

Run it from the repository after changing it, then `norra-bundle build content content`.
The first two backgrounds' bundles and pictures are kept as they are."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SRC = os.path.join(ROOT, "bundles", "src")
PICS = os.path.join(SRC, "pictures")
BACKGROUNDS = 120


def png(width, height, rgb):
    raw = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def colour(i, salt=0):
    h = (i * 47 + salt * 89) % 360
    return [int(128 + 100 * ((h // 120) == k)) for k in range(3)]


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_png(rel, w, h, rgb):
    path = os.path.join(SRC, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = png(w, h, rgb)
    if not os.path.exists(path) or open(path, "rb").read() != data:
        with open(path, "wb") as f:
            f.write(data)


# ---- her model --------------------------------------------------------------------

FACE_SHAPES = ["blendShape2.Face_Big", "blendShape2.Face_Small", "blendShape2.Face_Nose",
               "blendShape2.Face_Ear_big"]
BODY_SHAPES = ["blendShape9.Veyla_Chest_big", "blendShape9.Veyla_Chest_small",
               "blendShape9.Veyla_Waist_big", "blendShape9.Veyla_Waist_small",
               "blendShape9.Veyla_Butt_big", "blendShape9.Veyla_Butt_small"]
DRESS_SHAPES = ["blendShape12.Veyla_dress_Chest_big", "blendShape12.Veyla_dress_Chest_small",
                "blendShape12.Veyla_dress_Waist_big", "blendShape12.Veyla_dress_Waist_small",
                "blendShape12.Veyla_dress_Butt_big", "blendShape12.Veyla_dress_Butt_small"]
SKIRT_SHAPES = ["blendShape14.Veyla_skirt_Waist_big", "blendShape14.Veyla_skirt_Waist_small",
                "blendShape14.Veyla_skirt_Butt_big", "blendShape14.Veyla_skirt_Butt_small"]
BIKINI_A_SHAPES = ["blendShape10.BikiniAF1_big", "blendShape10.BikiniAF1_small",
                   "blendShape10.BikiniAF1_Waist_big"]
BIKINI_B_SHAPES = ["blendShape13.BikiniB1_big", "blendShape13.BikiniB1_small",
                   "blendShape13.BikiniB1_Waist_big"]

# The skeleton: name, position (local), children.
SKELETON = ("Root_M", [0, 0, 0], [
    ("Hip_M", [0, 0.9, 0], [
        ("Spine1_M", [0, 0.15, 0], [
            ("Chest_B", [0, 0.15, 0], [
                ("Neck_M", [0, 0.2, 0], [("HeadBone_M", [0, 0.1, 0], [])]),
                ("Shoulder_B_L", [0.18, 0.12, 0], [("Hand_B_L", [0.1, -0.45, 0], [])]),
                ("Shoulder_B_R", [-0.18, 0.12, 0], [("Hand_B_R", [-0.1, -0.45, 0], [])]),
            ]),
        ]),
        ("HipPart_L", [0.1, 0, 0], [("KneeBone_L", [0, -0.42, 0], [("Foot_L", [0, -0.43, 0], [])])]),
        ("HipPart_R", [-0.1, 0, 0], [("KneeBone_R", [0, -0.42, 0], [("Foot_R", [0, -0.43, 0], [])])]),
    ]),
])

BONES = {
    "hair": ["HeadBone_M", "Neck_M"],
    "body": ["Root_M", "Hip_M", "Spine1_M", "Chest_B", "Neck_M", "HipPart_L", "HipPart_R",
             "KneeBone_L", "KneeBone_R", "Foot_L", "Foot_R", "Shoulder_B_L", "Shoulder_B_R",
             "Hand_B_L", "Hand_B_R"],
    "face": ["HeadBone_M"],
    "dress": ["Hip_M", "Spine1_M", "Chest_B", "Shoulder_B_L", "Shoulder_B_R"],
    "skirt": ["Hip_M", "HipPart_L", "HipPart_R"],
    "bikiniA": ["Chest_B", "Spine1_M"],
    "bikiniB": ["Hip_M", "HipPart_L", "HipPart_R"],
    "shoes": ["Foot_L", "Foot_R"],
}


def skeleton_node(spec, extra=None):
    name, pos, children = spec
    node = {"name": name, "position": pos}
    kids = [skeleton_node(c, extra) for c in children]
    if extra and name in extra:
        kids += extra[name]
    if kids:
        node["children"] = kids
    return node


def skinned(node, mesh, bones, shapes, material, rgb=(1, 1, 1), geometry=None):
    m = {"mesh": mesh, "bones": bones, "rootBone": bones[0],
         "materials": [{"name": material, "color": list(rgb) + [1]}]}
    if shapes:
        m["blendShapes"] = shapes
    if geometry:
        geometry.write(m, bones, shapes)
    return {"name": node, "skinnedMesh": m}


def point(name, pos):
    return {"name": name, "position": pos}


def bone_positions(spec, parent=(0, 0, 0), out=None):
    """Every bone's place in the model (her feet at the origin)."""
    out = {} if out is None else out
    name, pos, children = spec
    at = tuple(parent[k] + pos[k] for k in range(3))
    out[name] = at
    for c in children:
        bone_positions(c, at, out)
    return out


BONE_AT = bone_positions(SKELETON)


def r4(v):
    return round(v, 4) + 0.0


class Geometry:
    """A low-poly mesh in the model's space: vertices, normals, triangles and, per vertex,
    the bones it follows (names, resolved to the mesh's bone list when written)."""

    def __init__(self):
        self.v, self.n, self.t, self.w = [], [], [], []

    def vertex(self, p, normal, weights):
        self.v.append(p)
        self.n.append(normal)
        self.w.append(weights)
        return len(self.v) - 1

    def prism(self, p0, p1, r0, r1, bone0, bone1=None, sides=6, depth=1.0, side_bones=None):
        """A tube from p0 to p1 (radius r0 to r1, `depth` squashes it front to back),
        closed at both ends; its first ring follows bone0, the second bone1 (or
        side_bones[0 or 1] by the side of x it is on)."""
        bone1 = bone1 or bone0
        axis = [p1[k] - p0[k] for k in range(3)]
        length = math.sqrt(sum(a * a for a in axis)) or 1.0
        axis = [a / length for a in axis]
        # Two directions across the axis.
        ref = [0, 0, 1] if abs(axis[2]) < 0.9 else [1, 0, 0]
        u = [axis[1] * ref[2] - axis[2] * ref[1], axis[2] * ref[0] - axis[0] * ref[2],
             axis[0] * ref[1] - axis[1] * ref[0]]
        ul = math.sqrt(sum(a * a for a in u))
        u = [a / ul for a in u]
        wv = [axis[1] * u[2] - axis[2] * u[1], axis[2] * u[0] - axis[0] * u[2],
              axis[0] * u[1] - axis[1] * u[0]]
        rings = []
        for centre, r, bone in ((p0, r0, bone0), (p1, r1, bone1)):
            ring = []
            for i in range(sides):
                a = 2 * math.pi * (i + 0.5) / sides
                d = [math.cos(a) * u[k] + math.sin(a) * wv[k] * depth for k in range(3)]
                p = [centre[k] + r * d[k] for k in range(3)]
                b = bone
                if side_bones and bone is None:  # the skirt's hem follows each leg
                    b = side_bones[0] if p[0] >= 0 else side_bones[1]
                ring.append(self.vertex(p, d, [(b, 1.0)]))
            rings.append(ring)
        for i in range(sides):
            j = (i + 1) % sides
            a, b, c, d = rings[0][i], rings[0][j], rings[1][j], rings[1][i]
            self.t += [a, b, c, a, c, d]
        for ring, centre, bone, sign in ((rings[0], p0, bone0, -1), (rings[1], p1, bone1, 1)):
            b = bone if bone or not side_bones else (side_bones[0] if centre[0] >= 0 else side_bones[1])
            mid = self.vertex(list(centre), [sign * a for a in axis], [(b, 1.0)])
            for i in range(sides):
                self.t += [mid, ring[i], ring[(i + 1) % sides]]
        return self

    def box(self, centre, size, bone):
        h = [x / 2 for x in size]
        for axis in range(3):
            for sign in (-1, 1):
                normal = [0, 0, 0]
                normal[axis] = sign
                a, b = [k for k in range(3) if k != axis]
                quad = []
                for sa, sb in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = list(centre)
                    p[axis] += sign * h[axis]
                    p[a] += sa * h[a]
                    p[b] += sb * h[b]
                    quad.append(self.vertex(p, normal, [(bone, 1.0)]))
                self.t += [quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]]
        return self

    def write(self, mesh, bones, shapes):
        """Puts the geometry into a mesh description bound to `bones` (names)."""
        index = {b: i for i, b in enumerate(bones)}
        mesh["vertices"] = [r4(x) for p in self.v for x in p]
        mesh["normals"] = [r4(x) for p in self.n for x in p]
        mesh["triangles"] = list(self.t)
        if bones:
            mesh["boneWeights"] = [[x for b, w in ws for x in (index[b], w)] for ws in self.w]
        if shapes:
            mesh["blendShapeDeltas"] = [self.deltas(s, bones) for s in shapes]
        return mesh

    def deltas(self, shape, bones):
        """A shape grows ("big") or shrinks ("small") the vertices of the bone its name
        speaks of, away from that bone's axis; the nose comes forward."""
        region = None
        for word, bone in (("Chest", "Chest_B"), ("Waist", "Spine1_M"), ("Butt", "Hip_M"),
                           ("Face", "HeadBone_M"), ("Ear", "HeadBone_M")):
            if word in shape and bone in bones:
                region = bone
        k = 0.25 if "big" in shape else -0.18
        out = []
        for i, (p, ws) in enumerate(zip(self.v, self.w)):
            main = max(ws, key=lambda bw: bw[1])[0]
            if "Nose" in shape:
                if p[2] < -0.1 and main == "HeadBone_M":
                    out += [i, 0, 0, -0.025]
                continue
            if region and main != region:
                continue
            centre = BONE_AT.get(main, (0, 0, 0))
            dx, dz = (p[0] - centre[0]) * k, (p[2] - centre[2]) * k
            if "Ear" in shape:
                dz = 0
            if abs(dx) > 1e-4 or abs(dz) > 1e-4:
                out += [i, r4(dx), 0, r4(dz)]
        return out


def limb(g, a, b, r0, r1, sides=6):
    return g.prism(BONE_AT[a], BONE_AT[b], r0, r1, a, b, sides)


def body_geometry():
    g = Geometry()
    g.prism([0, 0.82, 0], [0, 1.0, 0], 0.135, 0.12, "Hip_M", "Spine1_M", 8, 0.75)
    g.prism([0, 1.0, 0], [0, 1.38, 0], 0.12, 0.15, "Spine1_M", "Chest_B", 8, 0.7)
    g.prism([0, 1.38, 0], [0, 1.48, 0], 0.045, 0.045, "Neck_M", "Neck_M", 6)
    for side in ("L", "R"):
        limb(g, "HipPart_" + side, "KneeBone_" + side, 0.07, 0.05)
        limb(g, "KneeBone_" + side, "Foot_" + side, 0.05, 0.035)
        limb(g, "Shoulder_B_" + side, "Hand_B_" + side, 0.042, 0.03)
    return g


def face_geometry():
    g = Geometry()
    g.prism([0, 1.47, 0], [0, 1.73, 0], 0.1, 0.095, "HeadBone_M", "HeadBone_M", 8, 0.95)
    g.box([0, 1.58, -0.1], [0.025, 0.04, 0.03], "HeadBone_M")
    return g


def eyes_geometry():
    g = Geometry()
    for x in (0.035, -0.035):
        g.box([x, 1.62, -0.092], [0.03, 0.022, 0.01], "HeadBone_M")
    return g


def hair_geometry(i):
    g = Geometry()
    g.prism([0, 1.6, 0.01], [0, 1.77, 0.01], 0.112, 0.08 - 0.005 * i, "HeadBone_M", "HeadBone_M", 8)
    length = 0.12 + 0.07 * i
    g.prism([0, 1.7, 0.07], [0, 1.7 - length, 0.07 + 0.01 * i], 0.1, 0.08 + 0.01 * i,
            "HeadBone_M", "Neck_M", 6, 0.45)
    return g


def dress_geometry(i):
    g = Geometry()
    g.prism([0, 0.9, 0], [0, 1.0, 0], 0.145, 0.13, "Hip_M", "Spine1_M", 8, 0.78)
    g.prism([0, 1.0, 0], [0, 1.39, 0], 0.13, 0.16, "Spine1_M", "Chest_B", 8, 0.72)
    sleeve = 0.12 + 0.05 * (i % 3)
    for side, sign in (("L", 1), ("R", -1)):
        s = BONE_AT["Shoulder_B_" + side]
        h = BONE_AT["Hand_B_" + side]
        f = sleeve / math.dist(s, h)
        end = [s[k] + (h[k] - s[k]) * f for k in range(3)]
        g.prism(list(s), end, 0.05, 0.045, "Shoulder_B_" + side, "Shoulder_B_" + side, 6)
    return g


def skirt_geometry(i):
    g = Geometry()
    g.prism([0, 0.98, 0], [0, 0.62 - 0.04 * i, 0], 0.14, 0.24 + 0.01 * i, "Hip_M", None, 10, 0.85,
            side_bones=("HipPart_L", "HipPart_R"))
    return g


def bikini_top_geometry():
    return Geometry().prism([0, 1.2, 0], [0, 1.31, 0], 0.15, 0.158, "Spine1_M", "Chest_B", 8, 0.75)


def bikini_bottom_geometry():
    return Geometry().prism([0, 0.84, 0], [0, 0.97, 0], 0.142, 0.13, "Hip_M", "Hip_M", 8, 0.78)


def shoes_geometry(i):
    g = Geometry()
    for side in ("L", "R"):
        f = BONE_AT["Foot_" + side]
        g.box([f[0], 0.04 + 0.01 * i, -0.03], [0.09, 0.08 + 0.02 * i, 0.2], "Foot_" + side)
    return g




veyla = {
    "name": "Veyla",
    "nodes": [
        skeleton_node(SKELETON, {"HeadBone_M": [point("AccessoryPoint", [0, 0.12, 0])]}),
        skinned("body", "Veyla_body", BONES["body"], BODY_SHAPES, "Veyla_skin",
                (1.0, 0.84, 0.74), body_geometry()),
        skinned("skin_face", "Veyla_face", BONES["face"], FACE_SHAPES, "Veyla_face",
                (1.0, 0.86, 0.77), face_geometry()),
        skinned("skin_eyebase", "Veyla_eyes", BONES["face"], [], "Veyla_eyes",
                (0.25, 0.35, 0.6), eyes_geometry()),
        skinned("hair", "Hair_None", BONES["hair"], [], "Hair_None"),
        skinned("clothes", "Dress_None", BONES["dress"], DRESS_SHAPES, "Dress_None"),
        skinned("pants", "Skirt_None", BONES["skirt"], SKIRT_SHAPES, "Skirt_None"),
        skinned("bikiniA", "BikiniA_None", BONES["bikiniA"], BIKINI_A_SHAPES, "BikiniA_None"),
        skinned("bikiniB", "BikiniB_None", BONES["bikiniB"], BIKINI_B_SHAPES, "BikiniB_None"),
        skinned("shoes", "Shoes_None", BONES["shoes"], [], "Shoes_None"),
        point("rootPoint", [0, 0, 0]),
        point("headPoint", [0, 1.5, 0]),
        point("clothesPoint", [0, 1.15, 0]),
        point("hipPoint", [0, 0.9, 0]),
        point("footPoint", [0, 0.05, 0]),
        point("dancePoint", [0, 1.0, 0.3]),
    ],
}


def part_model(name, kind, shapes, rgb, geometry):
    """A part: the bones it binds (as nodes of its own, where hers stand) and its mesh."""
    bones = BONES[kind]
    mesh_node = name + "_Mesh"
    nodes = [{"name": b, "position": list(BONE_AT[b])} for b in bones]
    nodes.append(skinned(mesh_node, name, bones, shapes, name, rgb, geometry))
    return {"name": name, "skin": mesh_node, "nodes": nodes}


def plain_mesh(name, rgb, geometry):
    return geometry.write({"mesh": name, "materials": [{"name": name, "color": list(rgb) + [1]}]},
                          [], [])


def accessory_model(name, rgb, i):
    """An accessory on her head's attach point: a bow, a band or a small crown."""
    g = Geometry()
    # The point is at her forehead's height, inside her hair: each sits on top of it.
    if i == 1:
        g.box([0.03, 0.15, -0.02], [0.07, 0.05, 0.03], None)
        g.box([0.11, 0.15, -0.02], [0.07, 0.05, 0.03], None)
    elif i == 2:
        g.prism([0, -0.03, 0], [0, 0.0, 0], 0.118, 0.118, None, None, 10)
    else:
        g.prism([0, 0.13, 0], [0, 0.2, 0], 0.07, 0.08, None, None, 5)
    return {"name": name, "nodes": [
        {"name": name + "_Mesh", "position": [0, 0.02, 0], "mesh": plain_mesh(name, rgb, g)}]}


def pet_geometry(i):
    """A small four-legged friend: body, head, ears and legs."""
    g = Geometry()
    s = 0.45 + 0.08 * i
    g.box([0, 0.16 * s, 0], [0.16 * s, 0.13 * s, 0.26 * s], None)
    g.box([0, 0.27 * s, -0.14 * s], [0.14 * s, 0.12 * s, 0.12 * s], None)
    for x in (-0.045, 0.045):
        g.box([x * s, 0.35 * s, -0.14 * s], [0.03 * s, 0.05 * s, 0.02 * s], None)
        for z in (-0.09, 0.09):
            g.box([x * 1.3 * s, 0.05 * s, z * s], [0.04 * s, 0.1 * s, 0.04 * s], None)
    return g


PET_STATES = [("Idle", 0), ("Walk", 1), ("Jump", 3), ("Eat", 4), ("Sleep", 5), ("Attack", 6),
              ("Death", 8)]


def pet_model(name, rgb, i):
    controller = {
        "name": name,
        "defaultState": "Idle",
        "parameters": [{"name": "animation", "type": "int", "default": 0}],
        "clips": [{"name": s, "length": 1.0, "loop": True} for s, _ in PET_STATES],
        "states": [{"name": s, "clip": s} for s, _ in PET_STATES],
        "transitions": [{"from": "Any", "to": s, "duration": 0.1,
                         "conditions": [{"parameter": "animation", "mode": "equals",
                                         "threshold": v}]} for s, v in PET_STATES],
    }
    return {"name": name, "nodes": [
        {"name": name + "_Body", "animator": controller, "mesh": plain_mesh(name, rgb, pet_geometry(i))}]}


# ---- the catalogue ---------------------------------------------------------------

catalogue_path = os.path.join(ROOT, "resources", "catalogue", "skin_data.json")
old = json.load(open(catalogue_path))

models = [{"name": "Models/Veyla", "model": veyla}]
icons = []


def icon(path, salt, i):
    rel = "pictures/icons/" + path.split("/", 1)[1].lower() + ".png"
    write_png(rel, 8, 8, colour(i, salt))
    icons.append({"name": path, "picture": rel})


hairs = []
for i in range(6):
    name = "Hair%d" % i
    path = "Skins/Hair/" + name
    models.append({"name": path, "model": part_model(name, "hair", [], [0.4 + 0.1 * i, 0.3, 0.2], hair_geometry(i))})
    item = {"skinId": i, "name": name, "skinPath": path, "skinImagePath": "Icons/Hair/" + name,
            "gold": 0 if i == 0 else 100 + 20 * i}
    if i >= 4:
        item["canVideoUnlock"] = False
    hairs.append(item)
    icon(item["skinImagePath"], 1, i)

# Dresses with and without a skirt, and two-piece sets without a dress.
CLOTHES = [("dress", "skirt"), ("dress", None), ("dress", "skirt"), (None, "bikini"),
           ("dress", None), ("dress", "skirt")]
clothes = []
for i, (dress, lower) in enumerate(CLOTHES):
    name = "Clothes%d" % i
    item = {"skinId": i, "name": name, "skinImagePath": "Icons/Clothes/" + name,
            "gold": 0 if i == 0 else 100 + 20 * i}
    if dress:
        item["skinPath"] = "Skins/Clothes/" + name
        models.append({"name": item["skinPath"],
                       "model": part_model(name, "dress", DRESS_SHAPES, [0.9, 0.5 + 0.08 * i, 0.6],
                                             dress_geometry(i))})
    if lower == "skirt":
        item["pantPath"] = "Skins/Pants/Skirt%d" % i
        models.append({"name": item["pantPath"],
                       "model": part_model("Skirt%d" % i, "skirt", SKIRT_SHAPES, [0.3, 0.3, 0.6],
                                             skirt_geometry(i))})
    if lower == "bikini":
        item["bikiniAPath"] = "Skins/Bikini/BikiniA%d" % i
        item["bikiniBPath"] = "Skins/Bikini/BikiniB%d" % i
        models.append({"name": item["bikiniAPath"],
                       "model": part_model("BikiniA%d" % i, "bikiniA", BIKINI_A_SHAPES, [1, 0.4, 0.4],
                                             bikini_top_geometry())})
        models.append({"name": item["bikiniBPath"],
                       "model": part_model("BikiniB%d" % i, "bikiniB", BIKINI_B_SHAPES, [1, 0.4, 0.4],
                                             bikini_bottom_geometry())})
    clothes.append(item)
    icon(item["skinImagePath"], 2, i)

shoes = []
for i in range(4):
    name = "Shoes%d" % i
    path = "Skins/Shoes/" + name
    models.append({"name": path, "model": part_model(name, "shoes", [], [0.2, 0.2, 0.2 + 0.2 * i], shoes_geometry(i))})
    item = {"skinId": i, "name": name, "skinPath": path, "skinImagePath": "Icons/Shoes/" + name,
            "gold": 0 if i == 0 else 100 + 20 * i}
    shoes.append(item)
    icon(item["skinImagePath"], 3, i)

background = []
for i in range(BACKGROUNDS):
    name = "Background%d" % i
    image = "Icons/Background/" + name
    item = {"skinId": i, "name": name, "skinImagePath": image, "gold": 0 if i == 0 else 200}
    background.append(item)
    icon(image, 4, i)
    # The full picture is a download of its own, in the bundle named after the picture.
    if i >= 2:
        rel = "pictures/background%d.png" % i
        write_png(rel, 54, 120, colour(i, 5))
        write_json(os.path.join(SRC, "background%d.json" % i), {
            "bundle": image.lower(), "assets": [{"name": image, "picture": rel}]})

accessory = []
for i in range(4):
    name = "Accessory%d" % i
    item = {"skinId": i, "name": name, "skinImagePath": "Icons/Accessory/" + name,
            "gold": 0 if i == 0 else 100 + 20 * i}
    # Id 0 takes the accessory off.
    if i > 0:
        item["skinPath"] = "Skins/Accessory/" + name
        models.append({"name": item["skinPath"], "model": accessory_model(name, [1, 0.8, 0.2 * i], i)})
    accessory.append(item)
    icon(item["skinImagePath"], 6, i)

# Camera poses of the body editor: the face close up, the body from a step back.
FACE_POSE = ([0, 1.45, -0.9], [5, 0, 0])
BODY_POSE = ([0, 1.0, -2.2], [8, 0, 0])
head_editors = []
for i, (name, t, colour_entry) in enumerate([("Face", 1, False), ("Nose", 2, False),
                                              ("Ears", 3, False), ("HairColor", 7, True),
                                              ("EyeColor", 9, True)]):
    item = {"skinId": i + 1, "name": name, "editorType": t, "isColor": colour_entry,
            "skinImagePath": "Icons/Editor/" + name,
            "editorPosition": FACE_POSE[0], "editorRotation": FACE_POSE[1]}
    head_editors.append(item)
    icon(item["skinImagePath"], 7, i)
body_editors = []
for i, (name, t, colour_entry) in enumerate([("Chest", 4, False), ("Waist", 5, False),
                                              ("Butt", 6, False), ("BodyColor", 8, True)]):
    item = {"skinId": i + 1, "name": name, "editorType": t, "isColor": colour_entry,
            "skinImagePath": "Icons/Editor/" + name,
            "editorPosition": BODY_POSE[0], "editorRotation": BODY_POSE[1]}
    body_editors.append(item)
    icon(item["skinImagePath"], 8, i)

pets = []
for i in range(4):
    name = "Pet%d" % i if i else "NoPet"
    item = {"skinId": i, "name": name, "skinImagePath": "Icons/Pet/" + name,
            "gold": 0 if i == 0 else 200}
    # Id 0 is no pet.
    if i > 0:
        item["skinPath"] = "Pets/" + name
        models.append({"name": item["skinPath"], "model": pet_model(name, [0.9, 0.9 - 0.2 * i, 0.5], i)})
    pets.append(item)
    icon(item["skinImagePath"], 9, i)

# The dances keep their clip and music paths (the dance room ships those assets).
dances = []
for i, d in enumerate(old["danceAnims"]):
    d = dict(d)
    d["skinImagePath"] = "Icons/Dance/" + d["name"]
    dances.append(d)
    icon(d["skinImagePath"], 10, i)

foods = []
for i, f in enumerate(old["foods"]):
    f = dict(f)
    f["skinImagePath"] = "Icons/Food/" + f["name"]
    foods.append(f)
    icon(f["skinImagePath"], 11, i)

animations = []
for i, a in enumerate(old["animations"]):
    a = dict(a)
    a["skinImagePath"] = "Icons/Animation/" + a["name"]
    animations.append(a)
    icon(a["skinImagePath"], 12, i)

write_json(catalogue_path, {
    "hairs": hairs, "clothes": clothes, "shoes": shoes, "background": background,
    "accessory": accessory, "headEditors": head_editors, "bodyEditors": body_editors,
    "pets": pets, "danceAnims": dances, "foods": foods, "animations": animations})

write_json(os.path.join(SRC, "skins.json"), {"bundle": "skins", "builtin": True, "assets": models})
write_json(os.path.join(SRC, "icons.json"), {"bundle": "icons", "builtin": True, "assets": icons})
