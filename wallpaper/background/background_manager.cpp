#include "wallpaper/background/background_manager.h"

#include <algorithm>
#include <cctype>

#include "character/model/alert_data.h"
#include "economy/skins/skin_manager.h"
#include "framework/bundles/ab_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_enum.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/mesh.h"

namespace {

engine::MeshRenderer* Plane(engine::Runtime& rt, engine::Object& parent, const char* name,
                            const engine::AssetPtr& placeholder) {
    engine::Object* o = rt.CreateObject(name, &parent);
    // A plane of 10 x 10 units across x and z with the picture over it, turned up to face
    // the background camera (its z becomes up), so the scale the manager gives it fills the
    // camera's view.
    auto plane = std::make_shared<engine::Mesh>();
    plane->name = "Plane";
    plane->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    plane->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    plane->triangles = {0, 2, 1, 0, 3, 2};
    plane->normals.assign(4, {0, 1, 0});
    plane->RecalculateBounds();
    o->transform().localRotation = engine::Quaternion::Euler(-90, 0, 0);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = plane;
    auto* r = o->AddComponent<engine::MeshRenderer>();
    auto mat = std::make_shared<engine::Material>();
    mat->name = "Background";
    mat->SetTexture(BackgroundManager::kMainTex, placeholder);
    r->SetSharedMaterials({mat});
    return r;
}

// The background camera looks at the planes from the front, far behind her.
const engine::Template kTemplate{"BackgroundManager", [](engine::Object& root) {
                                     engine::Runtime& rt = root.runtime();
                                     auto* m = root.AddComponent<BackgroundManager>();
                                     auto loading = std::make_shared<engine::SpriteAsset>();
                                     loading->name = "Loading";
                                     loading->width = loading->height = 4;
                                     m->loading = loading;
                                     root.transform().localPosition = {0, 0, 100};
                                     engine::Object* cam = rt.CreateObject("BgCamera", &root);
                                     cam->transform().localPosition = {0, 0, -10};
                                     auto* camera = cam->AddComponent<engine::Camera>();
                                     camera->orthographic = true;
                                     camera->depth = -1;
                                     m->bgcamera = engine::MakeHandle(camera);
                                     auto* shown = Plane(rt, root, "Background", loading);
                                     auto* next = Plane(rt, root, "BackgroundNext", loading);
                                     m->background = engine::MakeHandle(&shown->gameObject());
                                     m->backgroundNext = engine::MakeHandle(&next->gameObject());
                                     m->backgroundRender = engine::MakeHandle(shown);
                                     m->backgroundNextRender = engine::MakeHandle(next);
                                 }};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::shared_ptr<SkinDataItem> BackgroundItem(int id) {
    return SkinManager::GetDataItem(SkinTypeEnum::BackgroundNew, id);
}

RoleSkinData* Skin() {
    return SkinManager::IsInit() ? SkinManager::Instance()->roleSkin.get() : nullptr;
}

AssetCallBack<engine::SpriteAsset> FullPictureCall(BackgroundManager* self) {
    return AssetCallBack<engine::SpriteAsset>::Of<&BackgroundManager::OnFullPicture>(self);
}

void SetPicture(engine::MeshRenderer* r, engine::AssetPtr picture) {
    if (!r) return;
    if (engine::Material* m = r->material()) m->SetTexture(BackgroundManager::kMainTex, picture);
}

template <class E, class... Args>
void Leave(E id, EventCallBack<Args...> cb) {
    try {
        EventManager::Off(id, cb);
    } catch (const EventException&) {
        // A fresh bus (a new runtime) has no chain to leave.
    }
}

}  // namespace

void BackgroundManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void BackgroundLinks::SetBackground() {
    if (BackgroundManager* m = BackgroundManager::Instance()) m->SetBackground();
}

void BackgroundManager::OnEnable() {
    EventManager::On(RoleEvent::SetBackground,
                     EventCallBack<>::Of<&BackgroundManager::SetBackground>(this));
    EventManager::On(RoleEvent::SetNextBackground,
                     EventCallBack<>::Of<&BackgroundManager::SetNextBackground>(this));
}

void BackgroundManager::OnDisable() {
    Leave(RoleEvent::SetBackground, EventCallBack<>::Of<&BackgroundManager::SetBackground>(this));
    Leave(RoleEvent::SetNextBackground,
          EventCallBack<>::Of<&BackgroundManager::SetNextBackground>(this));
}

void BackgroundManager::Update() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    screenUnitsX = w / 100;
    screenUnitsY = h / 100;
    if (auto* cam = bgcamera.get()) cam->orthographicSize = screenUnitsY * 5;
    planeScale = {screenUnitsX, 1, screenUnitsY};
    if (auto* o = background.get()) o->transform().localScale = planeScale;
    if (auto* o = backgroundNext.get()) o->transform().localScale = planeScale;
    if (!isSliding) Park(backgroundNextRender.get());
}

std::shared_ptr<engine::Texture2D> BackgroundManager::BytesToTexture2D(const std::string& bytes,
                                                                       int w, int h) {
    if (w <= 0 || h <= 0) {
        MLog::Warn("BackgroundManager: no picture of " + std::to_string(w) + " x " +
                   std::to_string(h));
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    std::string why;
    if (!texture->LoadImage(bytes, &why)) {
        MLog::Warn("BackgroundManager: the bytes are no picture (" + why + ")");
        return nullptr;
    }
    return texture;
}

void BackgroundUtil::Update() {
    const float unitsX = static_cast<float>(engine::Screen::width()) / 100;
    const float unitsY = static_cast<float>(engine::Screen::height()) / 100;
    if (auto* cam = bgcamera.get()) cam->orthographicSize = unitsY * 5;
    if (auto* o = background.get()) o->transform().localScale = {unitsX, 1, unitsY};
}

void BackgroundManager::Park(engine::MeshRenderer* renderer) {
    if (!renderer) return;
    auto& t = renderer->gameObject().transform();
    t.localPosition = {static_cast<float>(engine::Screen::width()) / 10, 0, t.localPosition.z};
}

engine::AssetPtr BackgroundManager::PictureOf(engine::MeshRenderer* renderer) {
    if (!renderer) return nullptr;
    const auto& shared = renderer->materials();
    return shared.empty() || !shared.front() ? nullptr : shared.front()->GetTexture(kMainTex);
}

void BackgroundManager::SetBackground() {
    if (isSliding) return;
    if (RoleSkinData* skin = Skin()) SetRender(skin->background);
}

void BackgroundManager::SetRender(int id) {
    if (id == shownId) return;
    // A late full picture of the old background must not cover the new one.
    if (shownId != -1)
        if (auto old = BackgroundItem(shownId); old && ABManager::IsInit())
            ABManager::Instance()->RemoveAssetCall<engine::SpriteAsset>(
                Lower(old->skinImagePath), old->skinImagePath, FullPictureCall(this));
    shownId = id;
    if (!BackgroundItem(id)) return;
    LoadSmallPicture(id, true);
}

void BackgroundManager::SetNextRender(int id) {
    nextId = id;
    if (!BackgroundItem(id)) return;
    LoadSmallPicture(id, false);
}

void BackgroundManager::LoadSmallPicture(int id, bool shownPlane) {
    auto item = BackgroundItem(id);
    engine::Handle<BackgroundManager> self(this);
    const std::string path = item->skinImagePath;
    runtime().resources().LoadAsync(path, [self, id, shownPlane, path](engine::AssetPtr asset) {
        BackgroundManager* m = self.get();
        if (!m) return;
        auto picture = std::dynamic_pointer_cast<engine::SpriteAsset>(asset);
        if (!picture) return;
        // The plane may have moved on to another background meanwhile.
        if ((shownPlane ? m->shownId : m->nextId) != id) return;
        SetPicture(shownPlane ? m->backgroundRender.get() : m->backgroundNextRender.get(), picture);
        if (shownPlane && ABManager::IsInit())
            ABManager::Instance()->LoadAsset<engine::SpriteAsset>(Lower(path), path,
                                                                  FullPictureCall(m));
    });
}

void BackgroundManager::OnFullPicture(std::shared_ptr<engine::SpriteAsset> picture) {
    if (!picture) return;
    // Only the picture of the background shown now is put up.
    auto item = BackgroundItem(shownId);
    if (!item || item->skinImagePath != picture->name) return;
    SetPicture(backgroundRender.get(), picture);
}

void BackgroundManager::SetNextBackground() {
    RoleSkinData* skin = Skin();
    if (!skin) return;
    const int current = skin->background;
    engine::Log::Info("bbbbb1" + std::to_string(current));
    int next = (current + runtime().random().Range(1, kBackgroundCount)) % kBackgroundCount;
    next = std::clamp(next, 0, kBackgroundCount);
    if (next == current) return;
    skin->background = next;
    if (LocalDataManager::IsInit() &&
        LocalDataManager::Instance()->IsUnlock(SkinTypeEnum::BackgroundNew, next))
        skin->SaveBackground();
    TweenMoveNext(current, next);
}

void BackgroundManager::TweenMoveNext(int current, int next) {
    if (isSliding) return;
    isSliding = true;
    SetRender(current);
    SetNextRender(next);
    const float w = static_cast<float>(engine::Screen::width());
    engine::MeshRenderer* out = backgroundRender.get();
    engine::MeshRenderer* in = backgroundNextRender.get();
    if (in) {
        auto& t = in->gameObject().transform();
        t.localPosition = {w / 10, 0, t.localPosition.z};
        engine::Vector3 to = t.localPosition;
        to.x = 0;
        engine::Tweens::LocalMove(in->gameObject(), to, 0.3f).SetEase(engine::Ease::Linear);
    }
    engine::Handle<BackgroundManager> self(this);
    auto finish = [self] {
        BackgroundManager* m = self.get();
        if (!m) return;
        std::swap(m->backgroundRender, m->backgroundNextRender);
        m->Park(m->backgroundNextRender.get());
        m->isSliding = false;
        if (RoleSkinData* skin = Skin()) m->SetRender(skin->background);
    };
    if (!out) {
        finish();
        return;
    }
    engine::Vector3 to = out->gameObject().transform().localPosition;
    to.x = -(w / 10);
    engine::Tweens::LocalMove(out->gameObject(), to, 0.3f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(finish);
}

int BackgroundManager::GetNextBackgroundId() {
    RoleSkinData* skin = Skin();
    const int skinId = skin ? skin->background : 0;
    engine::Log::Info("bbbbb2获取下一张壁纸");
    std::vector<int> ids;
    if (LocalDataManager::IsInit()) ids = LocalDataManager::Instance()->GetBackgroundUnlockIds();
    auto at = std::find(ids.begin(), ids.end(), skinId);
    const int index = at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    engine::Log::Info("bbbbb2获取下一张壁纸skinId:" + std::to_string(skinId));
    engine::Log::Info("bbbbb2获取下一张壁纸ids.Count:" + std::to_string(ids.size()));
    engine::Log::Info("bbbbb2获取下一张壁纸ids.IndexOf(skinId)" + std::to_string(index));
    int answer;
    if (index < 0) {
        answer = DataUtil::GetInt(RoleSkinData::kBackground, 0);
    } else if (index + 1 == static_cast<int>(ids.size())) {
        answer = ids.front();
        auto data = AlertData::Get();
        data->alertType = AlertType::NONE;
        data->language = LanguageEnum::TipsUnlckBackground;
        EventManager::Send(RoleEvent::ShowAlert, data);
    } else {
        answer = ids[static_cast<size_t>(index + 1)];
    }
    EventManager::Send<SkinTypeEnum, int>(ListenerType::SkinSelect, SkinTypeEnum::BackgroundNew,
                                          answer);
    return answer;
}
