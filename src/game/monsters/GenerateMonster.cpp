#include "game/monsters/GenerateMonster.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterLinks.h"

void GenerateMonster::Awake()
{
    NVBehaviour::Awake();
    engine::Scene* scene = GetScene();
    engine::GameObject* marker = GetGameObject();
    const MonsterLinks* links = MonsterLinks::Find(scene);
    if (const Monster* species = links ? links->GetMonster(id) : nullptr) {
        const engine::Transform& t = GetTransform();
        engine::GameObject* created =
            scene->Instantiate(*species->GetGameObject(), t.GetPosition(), t.GetRotation(), marker->GetParent());
        if (Monster* monster = created->GetComponent<Monster>()) monster->ShowName(MonsterType::wild, -1);
    } else {
        engine::log::Error("{}: no template for species {}; nothing is placed", marker->GetPath(), id);
    }
    scene->DestroyImmediate(marker);
}
