#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/JsonReader.h"

namespace engine {

class Engine;
struct Sprite;
class Texture;

// The game's packaged resources under one folder (assets/resources), loaded by path without
// extension, like "Monsters/Monster3":
// - templates: "<path>.json" (comments allowed) built once into a detached object tree by the
//   builder registered for the path's folder, then cached; Instantiate copies them into the scene.
//   A template is owned by Resources and lives as long as it; its root is named after the path's
//   last part.
// - text assets: "<path>.txt" (tables, the forbidden-word list), read whole, UTF-8 mark dropped.
// - sprites: "<path>.png", decoded once into an RGBA texture and cached.
//
// Failures never stop the game: a missing file, a JSON error or a wrong field logs the file, the
// field and the reason and yields null (a magenta placeholder for a sprite). A failed template is
// remembered and not read again. A path that would leave the folder (absolute, "..", ".", empty
// parts, backslashes) is refused with a log line. Main thread only.
class Resources final : public Subsystem {
public:
    // Makes the template of one content file, reading its fields through `content` (errors are
    // recorded there; see JsonReader). `path` is the resource path being loaded.
    using Builder = std::function<std::unique_ptr<GameObject>(JsonReader& content, std::string_view path)>;

    explicit Resources(std::filesystem::path root);
    ~Resources() override;
    static Resources& Install(Engine& engine, std::filesystem::path root);

    // The builder for every path under `folder` ("Monsters", "Effects/Fire"); the deepest folder
    // registered wins and "" serves top-level paths. Registering a folder again replaces its builder.
    void RegisterBuilder(std::string folder, Builder builder);

    // The cached template, built on first use; null on any failure.
    const GameObject* Load(std::string_view path);
    // The component T on the template's root; null when the template failed or has none.
    template <class T>
    const T* Load(std::string_view path)
    {
        const GameObject* root = Load(path);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // prefix + first, prefix + (first + 1), ... up to the first number whose file is missing (the
    // end of a series is not a fault). A file that is there but does not build keeps its place as
    // null, with an error naming the file, so that the later numbers keep their ids.
    std::vector<const GameObject*> LoadSeries(std::string_view prefix, int first = 0);
    // How many templates the series above would hold, counted from the files alone (nothing is read
    // or built): for a series built on first use.
    int CountSeries(std::string_view prefix, int first = 0) const;

    std::optional<std::string> LoadText(std::string_view path);
    // Never null: an unreadable picture gives the shared magenta placeholder.
    std::shared_ptr<Sprite> LoadSprite(std::string_view path);

    const std::filesystem::path& GetRoot() const { return _root; }

    // Relative, '/'-separated, every part a plain name (no "", ".", "..", backslash or NUL): such a
    // path cannot leave the resources folder lexically. Every load checks it.
    static bool IsInsideRoot(std::string_view path);

private:
    const GameObject* LoadTemplate(std::string_view path, bool reportMissing);
    std::unique_ptr<GameObject> Build(std::string_view path, const Builder& builder, bool reportMissing);
    const Builder* FindBuilder(std::string_view path) const;
    std::shared_ptr<Sprite> GetPlaceholder();

    std::filesystem::path _root;
    std::map<std::string, Builder, std::less<>> _builders;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _templates;  // null: failed
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
    std::shared_ptr<Sprite> _placeholder;
};

}  // namespace engine
