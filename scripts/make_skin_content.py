#!/usr/bin/env python3
"""Writes the skin content: the catalogue (content/resources/catalogue/skin_data.json),
the built-in bundle descriptions of her model, the part models and the icons
(content/bundles/src/skins.json, icons.json), the background pictures' bundle
descriptions and the pictures themselves (content/bundles/src/pictures/).

Run it from the repository after changing it, then `norra-bundle build content content`.
The first two backgrounds' bundles and pictures are kept as they are."""
import json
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
             "KneeBone_L", "KneeBone_R"],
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


def skinned(node, mesh, bones, shapes, material, rgb=(1, 1, 1)):
    m = {"mesh": mesh, "bones": bones, "rootBone": bones[0],
         "materials": [{"name": material, "color": list(rgb) + [1]}]}
    if shapes:
        m["blendShapes"] = shapes
    return {"name": node, "skinnedMesh": m}


def point(name, pos):
    return {"name": name, "position": pos}


veyla = {
    "name": "Veyla",
    "nodes": [
        skeleton_node(SKELETON, {"HeadBone_M": [point("AccessoryPoint", [0, 0.12, 0])]}),
        skinned("body", "Veyla_body", BONES["body"], BODY_SHAPES, "Veyla_skin"),
        skinned("skin_face", "Veyla_face", BONES["face"], FACE_SHAPES, "Veyla_face"),
        skinned("skin_eyebase", "Veyla_eyes", BONES["face"], [], "Veyla_eyes"),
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


def part_model(name, kind, shapes, rgb):
    """A part: the bones it binds (as nodes of its own) and its mesh."""
    bones = BONES[kind]
    mesh_node = name + "_Mesh"
    nodes = [{"name": b} for b in bones]
    nodes.append(skinned(mesh_node, name, bones, shapes, name, rgb))
    return {"name": name, "skin": mesh_node, "nodes": nodes}


def accessory_model(name, rgb):
    return {"name": name, "nodes": [
        {"name": name + "_Mesh", "position": [0, 0.02, 0],
         "mesh": {"mesh": name, "materials": [{"name": name, "color": list(rgb) + [1]}]}}]}


PET_STATES = [("Idle", 0), ("Walk", 1), ("Jump", 3), ("Eat", 4), ("Sleep", 5), ("Attack", 6),
              ("Death", 8)]


def pet_model(name, rgb):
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
        {"name": name + "_Body", "animator": controller,
         "mesh": {"mesh": name, "materials": [{"name": name, "color": list(rgb) + [1]}]}}]}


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
    models.append({"name": path, "model": part_model(name, "hair", [], [0.4 + 0.1 * i, 0.3, 0.2])})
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
                       "model": part_model(name, "dress", DRESS_SHAPES, [0.9, 0.5 + 0.08 * i, 0.6])})
    if lower == "skirt":
        item["pantPath"] = "Skins/Pants/Skirt%d" % i
        models.append({"name": item["pantPath"],
                       "model": part_model("Skirt%d" % i, "skirt", SKIRT_SHAPES, [0.3, 0.3, 0.6])})
    if lower == "bikini":
        item["bikiniAPath"] = "Skins/Bikini/BikiniA%d" % i
        item["bikiniBPath"] = "Skins/Bikini/BikiniB%d" % i
        models.append({"name": item["bikiniAPath"],
                       "model": part_model("BikiniA%d" % i, "bikiniA", BIKINI_A_SHAPES, [1, 0.4, 0.4])})
        models.append({"name": item["bikiniBPath"],
                       "model": part_model("BikiniB%d" % i, "bikiniB", BIKINI_B_SHAPES, [1, 0.4, 0.4])})
    clothes.append(item)
    icon(item["skinImagePath"], 2, i)

shoes = []
for i in range(4):
    name = "Shoes%d" % i
    path = "Skins/Shoes/" + name
    models.append({"name": path, "model": part_model(name, "shoes", [], [0.2, 0.2, 0.2 + 0.2 * i])})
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
        models.append({"name": item["skinPath"], "model": accessory_model(name, [1, 0.8, 0.2 * i])})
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
        models.append({"name": item["skinPath"], "model": pet_model(name, [0.9, 0.9 - 0.2 * i, 0.5])})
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
