#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// Builds the still models of the content that are neither monsters nor people ("Props/<Name>"): a
// root named "Prop" showing the file's body plan (`colors` and `parts`, as a species file has them)
// merged into one mesh, nothing moving on its own. A file with an `egg` object is the hatching
// scene's egg (EggTemplateBuilder).
class PropTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> Build(engine::JsonReader& content, std::string_view path,
                                                     ContentContext& context);
};
