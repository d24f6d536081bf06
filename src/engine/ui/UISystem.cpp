/*
 * Lays out, draws and hit-tests the user interface. After late update, UpdateLayout walks each
 * registered canvas from its root down; Visit turns anchors into rectangles and matrices, stores
 * them on the RectTransforms it reaches and draws in the same step, so parents are painted before
 * their children. Raycast walks the same trees in the opposite order and reads the stored results,
 * so it answers for the last pass rather than for later changes. Find works on names and needs no
 * layout.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/WorldFollower.h"

namespace engine {
namespace {

bool Active(const Component* c)
{
    return c && c->IsActiveAndEnabled();
}

// A magenta and black checkerboard: unmistakably "this picture did not load".
std::shared_ptr<Texture> MakePlaceholder()
{
    auto t = std::make_shared<Texture>(8, 8, Texture::Format::Rgba8);
    auto& px = t->GetPixels();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            std::uint8_t* p = &px[static_cast<std::size_t>(y * 8 + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    return t;
}

// Scales, then rotates about z, then moves to position; each m[i] is a column. A turn of 90
// degrees with scale 2 gives a first column of (0, 2), so local x points up. An identity rotation
// skips the trigonometry.
Matrix3 LocalMatrix(const Transform& transform, const Vector2& position)
{
    const Vector3& scale = transform.GetLocalScale();
    const Quaternion& q = transform.GetLocalRotation();
    float c = 1, s = 0;
    if (q != Quaternion(1, 0, 0, 0)) {
        const float radians = transform.GetLocalEulerAngles().z * math::Deg2Rad;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    Matrix3 m(1.0f);
    m[0] = {c * scale.x, s * scale.x, 0};
    m[1] = {-s * scale.y, c * scale.y, 0};
    m[2] = {position.x, position.y, 1};
    return m;
}

}  // namespace

UISystem& UISystem::Install(Engine& engine, Options options)
{
    UISystem& ui = engine.GetContext().Emplace<UISystem>(engine.GetScene(), std::move(options));
    engine.AddPhaseHandler(FramePhase::AfterLateUpdate, [&ui] { ui.UpdateLayout(); }, LayoutOrder);
    // Canvases enabled before the UI existed could not register themselves.
    for (const auto& root : engine.GetScene().GetRoots())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->IsActiveAndEnabled()) ui.RegisterCanvas(*canvas);
    return ui;
}

UISystem::UISystem(Scene& scene, Options options)
    : _scene(scene), _placeholder(MakePlaceholder()), _screenSize(options.screenSize), _buildDrawList(options.buildDrawList)
{
    _font.LoadSystemFonts(options.fonts);
    _draw = std::make_unique<UIDrawContext>(_drawList, _font);
    _draw->SetPlaceholder(_placeholder);
}

UISystem::~UISystem()
{
    // A flag left set would make RegisterCanvas on a later system return early and ignore the
    // canvas.
    for (Canvas* canvas : _canvases) canvas->_registered = false;
}

void UISystem::RegisterCanvas(Canvas& canvas)
{
    if (canvas._registered) return;
    // Only root canvases lay out; one below another canvas is an ordinary element of it.
    for (GameObject* o = canvas.GetGameObject()->GetParent(); o; o = o->GetParent())
        if (o->GetComponent<Canvas>()) return;
    canvas._registered = true;
    canvas._enableOrder = ++_nextEnableOrder;
    _canvases.push_back(&canvas);
    SortCanvases();
}

void UISystem::UnregisterCanvas(Canvas& canvas)
{
    if (!canvas._registered) return;
    canvas._registered = false;
    std::erase(_canvases, &canvas);
}

void UISystem::SortCanvases()
{
    // The enable order breaks ties, so the unstable std::sort still gives one fixed order, back to
    // front.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->_enableOrder < b->_enableOrder;
    });
}

void UISystem::UpdateLayout()
{
    _drawing = _buildDrawList;
    _drawList.Clear();
    SortCanvases();  // sortingOrder may have been changed
    for (Canvas* canvas : _canvases) LayoutCanvas(*canvas);
    _font.GetAtlas().Commit();
}

void UISystem::LayoutCanvas(Canvas& canvas)
{
    // The canvas covers the safe area: the screen without the insets, its origin at the bottom left.
    const float bottom = std::min(_safeBottom, _screenSize.y);
    // Insets larger than the screen leave a height of 1: a screen 100 high with 60 at the top and
    // 60 at the bottom would otherwise give -20.
    const Vector2 area(_screenSize.x, std::max(_screenSize.y - _safeTop - bottom, 1.0f));
    const float scale = canvas.ComputeScaleFactor(area);
    canvas._scaleFactor = scale;
    canvas._size = area / scale;
    // Canvas y points up and screen y down. With a screen 1080 high, a bottom inset of 80 and
    // scale 2, canvas y 0 lands at 1000 and y 100 at 800.
    _canvasToScreen = Matrix3(1.0f);
    _canvasToScreen[0] = {scale, 0, 0};
    _canvasToScreen[1] = {0, -scale, 0};
    _canvasToScreen[2] = {0, _screenSize.y - bottom, 1};

    // The canvas's own rectangle is the whole canvas: it is driven, whatever its fields say.
    GameObject& root = *canvas.GetGameObject();
    if (RectTransform* rt = RectTransform::Of(root)) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        rt->anchoredPosition = {0, 0};
    }
    Frame top;
    top.rect = {0, 0, canvas._size.x, canvas._size.y};
    top.toScreen = _canvasToScreen;
    Visit(root, top);
}

// Works out one object from its parent's frame and hands its own frame to the children; an object
// without a RectTransform passes the parent's on unchanged. The order matters: fitter and follower
// change sizeDelta and anchoredPosition before the rectangle is built from them, and the mask
// narrows the clip only after the object itself is drawn.
void UISystem::Visit(GameObject& object, const Frame& parent)
{
    RectTransform* rt = RectTransform::Of(object);
    Frame self = parent;
    if (rt) {
        const RectTransform::Parts& parts = rt->GetParts();
        const Vector2 parentSize = parent.rect.Size();
        const Vector2 aMin = parent.rect.Min() + rt->anchorMin * parentSize;
        const Vector2 aMax = parent.rect.Min() + rt->anchorMax * parentSize;
        // The point anchoredPosition is measured from, the pivot's share of the way between the
        // anchors. In a parent spanning 0 to 200, anchors 0.25 and 0.75 give 50 and 150, and pivot
        // 0.5 gives 100.
        const Vector2 anchorRef = aMin + (aMax - aMin) * rt->pivot;

        if (Active(parts.fitter) && Active(parts.grid)) {
            const float width = (aMax.x - aMin.x) + rt->sizeDelta.x;
            const Vector2 preferred = parts.grid->GetPreferredSize(parts.grid->GetLayoutChildren().size(), width);
            // sizeDelta is the size beyond the anchor span, so a preferred width of 300 over a
            // span of 100 is stored as 200.
            if (parts.fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.x = preferred.x - (aMax.x - aMin.x);
            if (parts.fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.y = preferred.y - (aMax.y - aMin.y);
        }
        rt->_hidden = false;
        if (Active(parts.follower)) {
            if (const std::optional<Vector2> point = parts.follower->Project()) {
                // The projected point goes back through the parent's matrix, so screenOffset is
                // added in the parent's local units. anchorRef is subtracted next because the
                // local matrix adds it again.
                const Vector2 local = TransformPoint(glm::inverse(parent.toScreen), *point) + parts.follower->screenOffset;
                rt->anchoredPosition = local - anchorRef;
            } else {
                rt->_hidden = true;
            }
        }

        const Vector2 size = (aMax - aMin) + rt->sizeDelta;
        // The pivot is the local origin, so scale and rotation act around it: a width of 120 with
        // pivot 0.5 spans -60 to 60.
        rt->_rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        const Matrix3 local = LocalMatrix(object.GetTransform(), anchorRef + rt->anchoredPosition);
        self.rect = rt->_rect;
        self.toCanvas = parent.toCanvas * local;
        self.toScreen = _canvasToScreen * self.toCanvas;
        if (Active(parts.group)) {
            const CanvasGroup& g = *parts.group;
            self.alpha = g.ignoreParentGroups ? g.alpha : parent.alpha * g.alpha;
            self.interactable = g.ignoreParentGroups ? g.interactable : parent.interactable && g.interactable;
        }
        rt->_localToCanvas = self.toCanvas;
        rt->_localToScreen = self.toScreen;
        const float det = glm::determinant(self.toScreen);
        // A zero scale flattens the matrix and leaves it without an inverse, so a zero matrix is
        // stored along with the flag.
        rt->_degenerate = det == 0;
        rt->_screenToLocal = det != 0 ? glm::inverse(self.toScreen) : Matrix3(0.0f);
        rt->_laidOutAnchoredPosition = rt->anchoredPosition;
        rt->_clip = parent.clip;
        rt->_groupAlpha = self.alpha;
        rt->_groupInteractable = self.interactable;
        rt->_laidOut = true;
        // The children are left as an earlier pass set them; RaycastNode stops at _hidden too and
        // so does not read them.
        if (rt->_hidden) return;

        // Runs before the children are visited below, so what it sets on them counts in this same
        // pass.
        if (Active(parts.grid)) parts.grid->Arrange(size, parts.grid->GetLayoutChildren());
        if (Active(parts.graphic)) {
            parts.graphic->UpdateGeometry(_font, rt->_rect);
            if (_drawing && !self.culled && self.alpha > 0) Draw(*rt, self);
        }
        if (Active(parts.mask)) {
            const Rect bounds = rt->GetScreenRect();
            Rect clip = bounds;
            if (parent.clip.width > 0) clip = bounds.Intersect({parent.clip.x, parent.clip.y, parent.clip.width, parent.clip.height});
            // A clip width of 0 means no clipping, so an empty intersection cannot be stored as a
            // clip and is passed down as culled instead.
            if (clip.width <= 0 || clip.height <= 0) self.culled = true;
            else self.clip = {clip.x, clip.y, clip.width, clip.height};
        }
    }
    for (const auto& child : object.GetChildren())
        if (child->IsActiveInHierarchy()) Visit(*child, self);
}

void UISystem::Draw(RectTransform& rt, const Frame& self)
{
    const RectTransform::Parts& parts = rt.GetParts();
    Graphic& graphic = *parts.graphic;
    _draw->Begin(self.toScreen, self.clip, self.alpha);
    if (Active(parts.outline)) {
        const Outline& o = *parts.outline;
        const Vector2 d = o.effectDistance;
        // Four shifted copies go in before the graphic itself, so they lie beneath it. A distance
        // of (1, -1) puts them one unit out on each diagonal.
        for (const Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
            _draw->SetEffect(offset, &o.effectColor, o.useGraphicAlpha);
            graphic.Populate(*_draw, rt._rect);
        }
        _draw->ClearEffect();
    }
    graphic.Populate(*_draw, rt._rect);
}

GameObject* UISystem::Raycast(const Vector2& point) const
{
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->IsActiveAndEnabled()) continue;
        if (GameObject* hit = RaycastNode(*canvas->GetGameObject(), point, true)) return hit;
    }
    return nullptr;
}

GameObject* UISystem::RaycastNode(GameObject& object, const Vector2& point, bool blocks) const
{
    RectTransform* rt = RectTransform::Of(object);
    const RectTransform::Parts* parts = nullptr;
    if (rt) {
        if (!rt->_laidOut || rt->_hidden) return nullptr;  // created since the last pass, or off screen
        parts = &rt->GetParts();
        // blocks is handed down even when false, because a group further below that ignores its
        // parents can turn it on again.
        if (Active(parts->group)) blocks = parts->group->ignoreParentGroups ? parts->group->blocksRaycasts : blocks && parts->group->blocksRaycasts;
        if (Active(parts->mask) && !rt->ContainsScreenPoint(point)) return nullptr;
    }
    // Children are drawn after the object and later siblings over earlier ones, so they are asked
    // last to first and before the object itself.
    const auto& children = object.GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->IsActiveInHierarchy())
            if (GameObject* hit = RaycastNode(**it, point, blocks)) return hit;
    if (!rt || !blocks || !Active(parts->graphic) || !parts->graphic->raycastTarget) return nullptr;
    if (!rt->ContainsScreenPoint(point) || !PassesFilters(object, point)) return nullptr;
    return &object;
}

bool UISystem::PassesFilters(GameObject& object, const Vector2& point)
{
    // An active filter on the object or an ancestor can refuse the point. The walk ends at the
    // nearest object with a Canvas, after that object's own filters were asked.
    for (GameObject* o = &object; o; o = o->GetParent()) {
        bool isCanvas = false;
        for (const auto& c : o->GetAllComponents()) {
            if (const auto* filter = dynamic_cast<const RaycastFilter*>(c.get()); filter && c->IsActiveAndEnabled())
                if (!filter->IsRaycastLocationValid(point)) return false;
            isCanvas = isCanvas || dynamic_cast<const Canvas*>(c.get()) != nullptr;
        }
        if (isCanvas) break;
    }
    return true;
}

namespace {

std::vector<std::string_view> SplitPath(std::string_view path)
{
    // The parts are views into path, which must outlive them. Empty parts are dropped, so
    // /Menu//Close/ gives Menu and Close.
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The rest of the path from `names[index]` on, each name a descendant of the previous object.
GameObject* MatchBelow(const GameObject& object, const std::vector<std::string_view>& names, std::size_t index)
{
    if (index == names.size()) return const_cast<GameObject*>(&object);
    for (const auto& child : object.GetChildren()) {
        if (child->GetName() == names[index])
            if (GameObject* found = MatchBelow(*child, names, index + 1)) return found;
        // Searching on with the same index lets a path skip levels: Menu/Close also finds
        // Menu/Panel/Close.
        if (GameObject* found = MatchBelow(*child, names, index)) return found;
    }
    return nullptr;
}

// The first object at or under a canvas named names[0] whose path below matches.
GameObject* MatchFirst(const GameObject& object, const std::vector<std::string_view>& names, bool underCanvas)
{
    // Stays true for everything below a canvas. Activity is not tested, so inactive objects can be
    // found.
    underCanvas = underCanvas || object.GetComponent<Canvas>() != nullptr;
    if (underCanvas && object.GetName() == names[0])
        if (GameObject* found = MatchBelow(object, names, 1)) return found;
    for (const auto& child : object.GetChildren())
        if (GameObject* found = MatchFirst(*child, names, underCanvas)) return found;
    return nullptr;
}

}  // namespace

GameObject* UISystem::Find(std::string_view path) const
{
    const std::vector<std::string_view> names = SplitPath(path);
    // MatchFirst reads names[0], so an empty path, or one of slashes only, has to stop here.
    if (names.empty()) return nullptr;
    for (const auto& root : _scene.GetRoots())
        if (GameObject* found = MatchFirst(*root, names, false)) return found;
    return nullptr;
}

}  // namespace engine
