/*
 * Swaps a marker object for an instance of its species within Awake, taking place and parent from
 * the marker.
 */
#include "game/monsters/GenerateMonster.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/monsters/Monster.h"
#include "game/data/ResourcesManager.h"

void GenerateMonster::Awake()
{
    NVBehaviour::Awake();
    engine::Scene* scene = GetScene();
    engine::GameObject* marker = GetGameObject();
    const ResourcesManager* resources = resourcesManager();
    if (const Monster* species = resources ? resources->GetMonster(id) : nullptr) {
        const engine::Transform& t = GetTransform();
        engine::GameObject* created =
            scene->Instantiate(*species->GetGameObject(), t.GetPosition(), t.GetRotation(), marker->GetParent());
        if (Monster* monster = created->GetComponent<Monster>()) monster->ShowName(MonsterType::wild, -1);
    } else {
        engine::log::Error("{}: no template for species {}; nothing is placed", marker->GetPath(), id);
    }
    // Reached on both paths, so a marker with an unknown id goes away too. It stays last because
    // the new monster's placement and the error text are read from the marker.
    scene->DestroyImmediate(marker);
}
