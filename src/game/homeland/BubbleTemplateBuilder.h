#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// Builds the pooled templates that sit at the top of the resources folder, by their `kind`: today
// only "bubble" ("Bubble", the home land's production bubble): an inactive root holding a
// camera-facing picture of `size` metres (the bonus icon is given when the bubble is taken from its
// pool), its BubblePoolObject and its pop-in (UIBubble).
class BubbleTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> Build(engine::JsonReader& content, std::string_view path,
                                                     ContentContext& context);
};
