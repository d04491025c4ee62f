#pragma once
// Bundles: one file that holds named assets (object templates by registered name
// with their field values, pictures, texts, raw bytes). The file layout is in
// docs/bundle-format.md; the norra-bundle tool writes bundles from content/bundles.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/core/resources.h"

namespace engine {

/// A component whose editor-set values can come from a bundle's template entry.
/// The values are set after the template has built its tree and before the
/// copy's awake hooks run.
class BundleFieldTarget {
  public:
    virtual ~BundleFieldTarget() = default;
    /// True when the component knows `field`.
    virtual bool SetBundleField(const std::string& field, const std::string& value) = 0;
};

enum class BundleAssetKind { Template, Picture, Text, Bytes, Model };

/// The header's width and height of a PNG picture; false when `data` is no PNG.
bool ReadPngSize(const unsigned char* data, size_t size, int* width, int* height);

/// An open bundle. Assets taken from it stay valid after it is closed.
class Bundle : public Asset {
  public:
    struct Entry {
        std::string name;
        BundleAssetKind kind = BundleAssetKind::Bytes;
        std::string templateName;                                 // Template
        std::vector<std::pair<std::string, std::string>> fields;  // Template
        uint64_t offset = 0;                                      // into the data section
        uint64_t size = 0;
        int width = 0;  // Picture
        int height = 0;
    };

    /// Opens a bundle from its bytes; nullptr (and `error`) when they are no valid bundle.
    static std::shared_ptr<Bundle> Open(std::vector<unsigned char> bytes,
                                        std::string* error = nullptr);
    static std::shared_ptr<Bundle> OpenFile(const std::string& path, std::string* error = nullptr);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(const std::string& assetName) const;
    bool Contains(const std::string& assetName) const { return Find(assetName) != nullptr; }
    /// A new asset made from the entry (TemplateAsset, SpriteAsset, TextAsset or
    /// BytesAsset; a model is a TemplateAsset that builds it); nullptr when the name
    /// is absent, the bundle is closed, a template's registered name is unknown or a
    /// model does not parse.
    AssetPtr LoadAsset(const std::string& assetName) const;
    /// Closes the bundle: its data is released; later loads give nullptr.
    void Unload();
    bool isOpen() const { return open_; }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;  // name -> entry
    std::vector<unsigned char> data_;
    bool open_ = true;
};

/// Opens a bundle file asynchronously through the runtime's resources (so it
/// completes on a later frame, or when a test completes it). Returns the load id.
int OpenBundleAsync(Resources& resources, const std::string& path,
                    std::function<void(std::shared_ptr<Bundle>)> done);
/// The same, handing `done` the reason as well when the file is no bundle ("" otherwise).
int OpenBundleAsyncWithError(
    Resources& resources, const std::string& path,
    std::function<void(std::shared_ptr<Bundle>, const std::string& error)> done);
/// Loads one asset of an open bundle asynchronously; `done` gets nullptr when absent.
int LoadBundleAssetAsync(Resources& resources, std::shared_ptr<Bundle> bundle,
                         const std::string& assetName, std::function<void(AssetPtr)> done);

/// Writes bundle files. The output depends only on what was added (entries are
/// stored sorted by name), so a bundle's MD5 is stable from build to build.
class BundleWriter {
  public:
    /// False (and `error`) for an empty or repeated name, or a picture that is no PNG.
    bool AddTemplate(const std::string& name, const std::string& templateName,
                     std::vector<std::pair<std::string, std::string>> fields = {},
                     std::string* error = nullptr);
    bool AddPicture(const std::string& name, std::vector<unsigned char> png,
                    std::string* error = nullptr);
    bool AddText(const std::string& name, const std::string& text, std::string* error = nullptr);
    bool AddBytes(const std::string& name, std::vector<unsigned char> bytes,
                  std::string* error = nullptr);
    /// A model description (platform/engine/scene/model.h); false when it does not parse.
    bool AddModel(const std::string& name, const std::string& json, std::string* error = nullptr);
    std::vector<unsigned char> Write() const;

  private:
    struct Item {
        Bundle::Entry entry;
        std::vector<unsigned char> payload;
    };
    bool Add(Item item, std::string* error);
    std::vector<Item> items_;
    std::unordered_set<std::string> names_;
};

}  // namespace engine
