#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// Builds the people of the content on their shared humanoid body plan (metres, root on the
// ground, facing +Z), each with an Animator on its root and its anchors as empty objects named
// after them under their parent part:
// - the player's trainer ("Characters/Trainer"): a Character whose hand anchor is
//   CaptureCubePos, whose animator is ModelAnimations::Trainer with the file's throw and whose cube
//   templates are CaptureCubeTemplates' (kept with the builders), and the child "VirtualCamera" the
//   camera follows, kept at its height while the trainer aims (TrainerCamera);
// - an enemy trainer ("EnemyTrainers/EnemyTrainer<n>"): tHand and tMonstersTeam, the cube's
//   look as an inactive child "pfCube", ModelAnimations::EnemyTrainer;
// - a trader ("Traders/Trader<n>"): ModelAnimations::Trader.
class PersonTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> BuildTrainer(engine::JsonReader& content, std::string_view path,
                                                            ContentContext& context);
    static std::unique_ptr<engine::GameObject> BuildEnemyTrainer(engine::JsonReader& content, std::string_view path,
                                                                 ContentContext& context);
    static std::unique_ptr<engine::GameObject> BuildTrader(engine::JsonReader& content, std::string_view path,
                                                           ContentContext& context);
};
