#include "game/data/MapTemplateBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/core/Map.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/MapAtmosphere.h"
#include "game/data/MapNavigation.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/Producer.h"
#include "game/monsters/GenerateMonster.h"
#include "game/monsters/MapTrade.h"
#include "game/monsters/MapTradeCapture.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Safari.h"
#include "game/monsters/Stadium.h"

namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::Vector3;

enum class MapKind { Level, Stadium, Trade, CaptureTrade, Safari, HomeLand };

constexpr const char* LockIcon = "Icons/Lock";  // the padlock of a locked building's badge

BodyPlan::Shape ReadShape(JsonReader& part)
{
    return part.GetEnum<BodyPlan::Shape>("shape", {{"box", BodyPlan::Shape::Box},
                                                   {"sphere", BodyPlan::Shape::Sphere},
                                                   {"capsule", BodyPlan::Shape::Capsule},
                                                   {"cylinder", BodyPlan::Shape::Cylinder},
                                                   {"cone", BodyPlan::Shape::Cone}});
}

// A prop's static primitives, in `toMesh` * the prop's frame; every part in `only` when given.
void AddPropParts(JsonReader& prop, engine::MeshBuilder& builder, const engine::Matrix4& toMesh,
                  const engine::Color* only = nullptr)
{
    for (JsonReader& part : prop.GetArray("parts")) {
        const BodyPlan::Shape shape = ReadShape(part);
        const Vector3 position = part.GetVector3("position");
        const Vector3 rotation = part.GetVector3("rotation");
        const Vector3 scale = part.GetVector3("scale");
        const engine::Color color = only ? *only : part.GetColor("color");
        BodyPlan::AddPrimitive(builder, shape, toMesh * engine::MeshBuilder::Trs(position, rotation, scale), color,
                               BodyPlan::Detail::Prop);
    }
}

// The prop's parts as one mesh, without the faces one part buries in another.
void AddMesh(GameObject& object, engine::MeshBuilder& builder, ContentContext& context)
{
    builder.DropEnclosedTriangles();
    if (builder.GetTriangleCount() > 0) object.AddComponent<engine::MeshRenderer>(builder.Build(), context.material);
}

GameObject* CreatePoint(GameObject& parent, std::string name, const ContentFields::Pose& pose)
{
    GameObject* point = parent.CreateChild(std::move(name));
    pose.ApplyLocal(point->GetTransform());
    return point;
}

// A camera pose looking from `position` at `target`, inactive until its map's rule turns it on.
GameObject* CreateVirtualCamera(GameObject& parent, std::string name, const Vector3& position, const Vector3& target,
                                float fieldOfView)
{
    GameObject* object = parent.CreateChild(std::move(name));
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalRotation(engine::math::LookRotation(target - position));
    object->AddComponent<engine::VirtualCamera>()->fieldOfView = fieldOfView;
    object->SetActive(false);
    return object;
}

class Builder {
public:
    Builder(JsonReader& content, std::string_view path, ContentContext& context)
        : _content(content), _file(std::string(path) + ".json"), _context(context)
    {
    }

    std::unique_ptr<GameObject> Build()
    {
        const MapKind kind = _content.GetEnum<MapKind>("kind", {{"level", MapKind::Level},
                                                                {"stadium", MapKind::Stadium},
                                                                {"trade", MapKind::Trade},
                                                                {"captureTrade", MapKind::CaptureTrade},
                                                                {"safari", MapKind::Safari},
                                                                {"homeLand", MapKind::HomeLand}});
        _content.GetString("name");
        auto root = std::make_unique<GameObject>("Map");
        AddMap(*root, kind);
        _navigation = root->AddComponent<MapNavigation>();
        ReadNavigationSettings();
        ReadSky(*root);

        // Steps first: the map's first child is its Steps. The home land has none.
        if (kind != MapKind::HomeLand || _content.Has("steps")) BuildSteps(*root);
        BuildGround(*root);
        BuildObstacles(*root, "obstacles", "Obstacles");
        BuildDecorations(*root);
        BuildLights(*root);
        switch (kind) {
        case MapKind::Level:
            break;
        case MapKind::Stadium:
            BuildStadium(*root);
            break;
        case MapKind::Trade:
            BuildTrade(*root);
            break;
        case MapKind::CaptureTrade:
            BuildCaptureTrade(*root);
            break;
        case MapKind::Safari:
            BuildSafari(*root);
            break;
        case MapKind::HomeLand:
            BuildHomeLand(*root);
            break;
        }
        if (_content.HasErrors()) return nullptr;
        return root;
    }

private:
    // The map's component: the special maps' own classes, else the plain Map.
    static void AddMap(GameObject& root, MapKind kind)
    {
        switch (kind) {
        case MapKind::Stadium: root.AddComponent<Stadium>(); break;
        case MapKind::Trade: root.AddComponent<MapTrade>(); break;
        case MapKind::CaptureTrade: root.AddComponent<MapTradeCapture>(); break;
        case MapKind::Safari: root.AddComponent<Safari>(); break;
        case MapKind::HomeLand: root.AddComponent<HomeLandMap>(); break;
        case MapKind::Level: root.AddComponent<Map>(); break;
        }
    }

    void ReadNavigationSettings()
    {
        JsonReader nav = _content.GetObject("navigation");
        engine::NavMeshBuildSettings& s = _navigation->settings;
        s.agentRadius = nav.GetFloat("agentRadius");
        s.agentHeight = nav.GetFloat("agentHeight");
        s.agentMaxClimb = nav.GetFloat("agentMaxClimb");
        s.agentMaxSlope = nav.GetFloat("agentMaxSlope");
        s.cellSize = nav.GetFloat("cellSize");
        s.cellHeight = nav.GetFloat("cellHeight");
        s.minRegionArea = nav.GetFloat("minRegionArea");
        if (!(s.cellSize > 0)) nav.Fail("cellSize", "expected a positive number");
        if (!(s.cellHeight > 0)) nav.Fail("cellHeight", "expected a positive number");
    }

    void ReadSky(GameObject& root)
    {
        JsonReader sky = _content.GetObject("sky");
        auto* atmosphere = root.AddComponent<MapAtmosphere>();
        atmosphere->sky.top = sky.GetColor("top");
        atmosphere->sky.horizon = sky.GetColor("horizon");
        atmosphere->sky.bottom = sky.GetColor("bottom");
    }

    void BuildSteps(GameObject& root)
    {
        GameObject* stepsObject = root.CreateChild("Steps");
        stepsObject->AddComponent<Steps>();
        std::vector<JsonReader> steps = _content.GetArray("steps");
        if (steps.empty()) _content.Fail("steps", "a map needs at least one step");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            JsonReader& data = steps[i];
            GameObject* stepObject = stepsObject->CreateChild("Step" + std::to_string(i));
            Step* step = stepObject->AddComponent<Step>();
            step->jumpPower = data.GetFloat("jumpPower");
            step->jumpDuration = data.GetFloat("jumpDuration");
            CreatePoint(*stepObject, "LandingPoint", ContentFields::ReadPose(data, "landingPoint"));
            std::vector<JsonReader> enemies = data.GetArray("enemies");
            for (std::size_t e = 0; e < enemies.size(); ++e) {
                const int id = enemies[e].GetInt("monsterId");
                const ContentFields::Pose pose = ContentFields::ReadPose(enemies[e]);
                if (!SpeciesExists(id)) {
                    engine::log::Error("resources: {}: field 'steps[{}].enemies[{}].monsterId': no species {}; the "
                                       "wild monster is left out",
                                       _file, i, e, id);
                    continue;
                }
                GameObject* marker = CreatePoint(*stepObject, "Monster" + std::to_string(id), pose);
                marker->AddComponent<GenerateMonster>()->id = id;
            }
        }
    }

    const Monster* Species(int id)
    {
        return id >= 0 ? _context.resources.Load<Monster>("Monsters/Monster" + std::to_string(id)) : nullptr;
    }
    bool SpeciesExists(int id) { return Species(id) != nullptr; }

    void BuildGround(GameObject& root)
    {
        JsonReader ground = _content.GetObject("ground");
        const Vector3 center = ground.GetVector3("center");
        const Vector3 size = ground.GetVector3("size");
        const engine::Color color = ground.GetColor("color");
        GameObject* object = root.CreateChild("Ground");
        object->GetTransform().SetLocalPosition(center);
        object->AddComponent<engine::BoxCollider>(size);
        engine::MeshBuilder builder;
        builder.AddBox(glm::scale(engine::Matrix4(1.0f), size), color);
        AddMesh(*object, builder, _context);
        _navigation->boxes.push_back({center, size, engine::Quaternion(1, 0, 0, 0), true});
    }

    // A solid prop: its parts, a static box collider, and the box in the bake.
    GameObject* BuildSolidProp(GameObject& parent, JsonReader& prop, std::string name)
    {
        const Vector3 position = prop.GetVector3("position");
        const engine::Quaternion rotation = engine::math::FromEuler(prop.GetVector3("rotation"));
        JsonReader collider = prop.GetObject("collider");
        const Vector3 center = collider.GetVector3("center");
        const Vector3 size = collider.GetVector3("size");
        GameObject* object = parent.CreateChild(std::move(name));
        object->GetTransform().SetLocalPosition(position);
        object->GetTransform().SetLocalRotation(rotation);
        object->AddComponent<engine::BoxCollider>(size, center);
        engine::MeshBuilder builder;
        AddPropParts(prop, builder, engine::Matrix4(1.0f));
        AddMesh(*object, builder, _context);
        _navigation->boxes.push_back({position + rotation * center, size, rotation, false});
        return object;
    }

    void BuildObstacles(GameObject& root, const char* key, const char* containerName)
    {
        GameObject* container = root.CreateChild(containerName);
        std::vector<JsonReader> obstacles = _content.GetArray(key);
        for (std::size_t i = 0; i < obstacles.size(); ++i) {
            const std::string kind = obstacles[i].GetString("kind");
            BuildSolidProp(*container, obstacles[i], kind + std::to_string(i));
        }
    }

    void BuildDecorations(GameObject& root)
    {
        GameObject* object = root.CreateChild("Decorations");
        engine::MeshBuilder builder;
        for (JsonReader& prop : _content.GetOptionalArray("decorations")) {
            prop.GetString("kind");
            const Vector3 position = prop.GetVector3("position");
            const Vector3 rotation = prop.GetVector3("rotation");
            AddPropParts(prop, builder, engine::MeshBuilder::Trs(position, rotation));
        }
        AddMesh(*object, builder, _context);
    }

    void BuildLights(GameObject& root)
    {
        JsonReader lighting = _content.GetObject("lighting");
        GameObject* sun = root.CreateChild("Sun");
        sun->GetTransform().SetLocalEulerAngles(lighting.GetVector3("sunRotation"));
        auto* sunLight = sun->AddComponent<engine::Light>();
        sunLight->type = engine::LightType::Directional;
        sunLight->color = lighting.GetColor("sunColor");
        sunLight->intensity = lighting.GetFloat("sunIntensity");
        auto* ambient = root.CreateChild("Ambient")->AddComponent<engine::Light>();
        ambient->type = engine::LightType::Ambient;
        ambient->color = lighting.GetColor("ambient");
    }

    void BuildStadium(GameObject& root)
    {
        auto* stadium = root.GetComponent<Stadium>();
        stadium->tTrainer = CreatePoint(root, "tTrainer", ContentFields::ReadPose(_content, "tTrainer"));
        JsonReader cinematic = _content.GetObject("cinematic");
        for (auto [name, field] : {std::pair{"trainercam", &stadium->cinematic.trainercam},
                                   std::pair{"transitionCam", &stadium->cinematic.transitionCam}}) {
            JsonReader camera = cinematic.GetObject(name);
            const Vector3 position = camera.GetVector3("position");
            const Vector3 lookAt = camera.GetVector3("lookAt");
            GameObject* object = CreateVirtualCamera(root, name, position, lookAt, camera.GetFloat("fieldOfView"));
            *field = object->GetComponent<engine::VirtualCamera>();
        }
    }

    void BuildTrade(GameObject& root)
    {
        auto* trade = root.GetComponent<MapTrade>();
        for (auto [anchor, field] : {std::pair{"tTrader", &trade->tTrader}, std::pair{"tMonster", &trade->tMonster},
                                     std::pair{"tGivenMonster", &trade->tGivenMonster}})
            *field = CreatePoint(root, anchor, ContentFields::ReadPose(_content, anchor));
        trade->NameColor = _content.GetColor("NameColor");
    }

    void BuildCaptureTrade(GameObject& root)
    {
        auto* trade = root.GetComponent<MapTradeCapture>();
        trade->tTrader = CreatePoint(root, "tTrader", ContentFields::ReadPose(_content, "tTrader"));
        trade->spCapture = _context.resources.LoadSprite(_content.GetString("spCapture"));
        trade->spSuperCapture = _context.resources.LoadSprite(_content.GetString("spSuperCapture"));
    }

    void BuildSafari(GameObject& root)
    {
        auto* safari = root.GetComponent<Safari>();
        for (const char* text : {"key", "name", "unlockedBy", "videoPlacement"}) _content.GetString(text);
        safari->mapName = _content.GetString("mapName");
        _content.GetFloat("durationSeconds");
        _content.GetInt("spawnCount");
        _content.GetInt("levelUnlock");
        const std::vector<int> pool = ContentFields::IntArray(_content, "monsterPool");
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (const Monster* species = Species(pool[i])) {
                safari->monsterPool.emplace_back(species);
                continue;
            }
            engine::log::Error("resources: {}: field 'monsterPool[{}]': no species {}; left out of the pool", _file, i,
                               pool[i]);
        }
        GameObject* points = root.CreateChild("roamPoints");
        safari->roamPoints = points;
        const std::vector<Vector3> roam = ContentFields::Vector3Array(_content, "roamPoints");
        for (std::size_t i = 0; i < roam.size(); ++i)
            points->CreateChild("RoamPoint" + std::to_string(i))->GetTransform().SetLocalPosition(roam[i]);
    }

    // The valley's camera turns about its pivot: "CameraPivot" at the pivot, yawed by the camera
    // angle, holds the inactive "VirtualCamera" at the offset (0, height, -distance) looking at the
    // pivot raised by lookAtHeight. Then the spawn points, the monsters' container and the buildings,
    // each a Producer with its locked look (every part in lockColor), label point and bubble rectangle.
    void BuildHomeLand(GameObject& root)
    {
        HomeLandMap& map = *root.GetComponent<HomeLandMap>();
        JsonReader camera = _content.GetObject("virtualCamera");
        const Vector3 pivot = camera.GetVector3("pivot");
        const float distance = camera.GetFloat("distance");
        const float height = camera.GetFloat("height");
        const float lookAtHeight = camera.GetFloat("lookAtHeight");
        const float fieldOfView = camera.GetFloat("fieldOfView");
        map.camOriAngleY = _content.GetFloat("camOriAngleY");
        map.camMinAngleY = _content.GetFloat("camMinAngleY");
        map.camMaxAngleY = _content.GetFloat("camMaxAngleY");
        map.camAutoMoveSpeed = _content.GetFloat("camAutoMoveSpeed");
        map.camManualMoveSpeed = _content.GetFloat("camManualMoveSpeed");
        map.spwanMonsterCount = _content.GetInt("spwanMonsterCount");
        if (!(map.camMinAngleY <= map.camOriAngleY && map.camOriAngleY <= map.camMaxAngleY))
            _content.Fail("camOriAngleY", "expected between camMinAngleY and camMaxAngleY");
        GameObject* rig = root.CreateChild("CameraPivot");
        rig->GetTransform().SetLocalPosition(pivot);
        rig->GetTransform().SetLocalEulerAngles({0, map.camOriAngleY, 0});
        GameObject* eye = CreateVirtualCamera(*rig, "VirtualCamera", Vector3(0, height, -distance),
                                              Vector3(0, lookAtHeight, 0), fieldOfView);
        map.camPivot = rig;
        map.virtualCamera = eye->GetComponent<engine::VirtualCamera>();

        GameObject* born = root.CreateChild("bornPoint");
        const std::vector<Vector3> points = ContentFields::Vector3Array(_content, "bornPoint");
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* point = born->CreateChild("BornPoint" + std::to_string(i));
            point->GetTransform().SetLocalPosition(points[i]);
            map.bornPoint.emplace_back(point);
        }
        if (static_cast<int>(points.size()) < map.spwanMonsterCount)
            _content.Fail("bornPoint", "expected at least spwanMonsterCount points");
        map.monsterNode = root.CreateChild("Monsters");

        GameObject* producers = root.CreateChild("Producers");
        std::vector<JsonReader> items = _content.GetArray("producers");
        const std::shared_ptr<engine::Sprite> lockIcon = _context.resources.LoadSprite(LockIcon);
        for (JsonReader& item : items) {
            const int index = item.GetInt("Index");
            const std::string workingType = item.GetString("workingType");
            GameObject* building = BuildSolidProp(*producers, item, "Producer" + std::to_string(index) + workingType);
            building->SetTag(item.GetObject("collider").GetString("tag"));
            item.GetFloat("radius");
            auto* producer = building->AddComponent<Producer>();
            producer->Index = index;
            producer->lockMat = engine::Material::Create(item.GetColor("lockColor"));
            producer->lockIcon = lockIcon;
            if (auto* renderer = building->GetComponent<engine::MeshRenderer>()) {
                const engine::Color white = engine::Color::White();
                engine::MeshBuilder plain;
                AddPropParts(item, plain, engine::Matrix4(1.0f), &white);
                producer->matAdapt.push_back(
                    {renderer, renderer->GetSharedMaterial(), renderer->GetMesh(), plain.Build()});
            }
            JsonReader label = item.GetObject("label");
            GameObject* labelPoint = building->CreateChild("Label");
            labelPoint->GetTransform().SetLocalPosition(label.GetVector3("position"));
            producer->canvas = labelPoint;
            JsonReader bubbles = item.GetObject("bubbleRect");
            GameObject* rect = building->CreateChild("BubbleRect");
            rect->GetTransform().SetLocalPosition(bubbles.GetVector3("position"));
            producer->bubbleRect = rect;
            producer->bubbleSize = {bubbles.GetFloat("width"), bubbles.GetFloat("height")};
            map.producers.emplace_back(producer);
        }
    }

    JsonReader& _content;
    std::string _file;
    ContentContext& _context;
    MapNavigation* _navigation = nullptr;
};

}  // namespace

std::unique_ptr<GameObject> MapTemplateBuilder::Build(JsonReader& content, std::string_view path,
                                                      ContentContext& context)
{
    return Builder(content, path, context).Build();
}
