#pragma once
// A layer: a singleton that loads a list of manager templates by name, creates
// them in list order under itself, and is shown and hidden as a whole.
#include <map>
#include <string>
#include <vector>

#include "framework/bundles/ab_manager.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/resources.h"

template <class T>
class Layer : public BaseInstance<T> {
  public:
    /// Bundle holding the manager templates (used when loading from a bundle).
    std::string managerAB;
    /// Names of the manager templates, in creation order.
    std::vector<std::string> managers;

    std::map<std::string, engine::Template> loadedTemplates;
    int loadedCount = 0;
    bool isLoading = false;
    bool isLoaded = false;
    bool isShown = false;

    /// Starts loading every manager template, from the bundle `managerAB` when
    /// `isLocal`, otherwise from the built-in resources. Once only.
    virtual void LoadManager(bool isLocal) {
        if (isLoaded || isLoading) return;
        isLoading = true;
        loadedTemplates.clear();
        // Loads run at once and may complete in any order; creation keeps list order.
        for (const auto& name : managers) {
            auto handle = this->template HandleTo<Layer<T>>();
            auto done = [handle](engine::AssetPtr asset) {
                if (auto* self = handle.get()) self->OnItemLoaded(asset);
            };
            if (isLocal) {
                if (ABManager* ab = ABManager::Instance())
                    ab->LoadAsset(managerAB, name, done);
                else
                    MLog::Error("ABManager missing: cannot load " + name);
            } else {
                this->runtime().resources().LoadAsync(name, done);
            }
        }
        if (managers.empty()) CompleteLoading();
    }

    void ShowLayer() {
        if (isShown) return;
        isShown = true;
        this->gameObject().SetActive(true);
        OnShowLayer();
    }

    void HideLayer() {
        if (!isShown) return;
        isShown = false;
        this->gameObject().SetActive(false);
        OnHideLayer();
    }

  protected:
    virtual void LoadManagerComplete() {}
    virtual void OnShowLayer() {}
    virtual void OnHideLayer() {}

  private:
    void OnItemLoaded(const engine::AssetPtr& asset) {
        auto* tplAsset = dynamic_cast<engine::TemplateAsset*>(asset.get());
        if (!tplAsset || !isLoading) return;  // a result that is no template is ignored
        loadedTemplates[tplAsset->tpl.name] = tplAsset->tpl;
        ++loadedCount;
        if (loadedCount == static_cast<int>(managers.size())) CompleteLoading();
    }

    void CompleteLoading() {
        isLoading = false;
        isLoaded = true;
        for (const auto& name : managers) {
            auto it = loadedTemplates.find(name);
            if (it == loadedTemplates.end()) {
                MLog::Error("manager template " + name + " was loaded under another name");
                continue;
            }
            // The copy's creation hook runs inside Instantiate, before its OnCreate, so each
            // manager's OnInit sees every manager created before it.
            engine::Object* copy = this->runtime().Instantiate(it->second);
            copy->SetParent(&this->gameObject(), true);
            if (auto* inst = copy->GetComponent<IBaseInstance>()) inst->OnCreate();
        }
        LoadManagerComplete();
    }
};
