/*
 * Turns a tree of JSON nodes into game objects below a parent transform. Instantiate fetches the
 * parsed document through Resources and hands it to Build, which walks it with BuildNode: object,
 * transform, widget, components, then children. Anchors and component references may name nodes
 * that do not exist yet, so they are queued in the ViewBuildContext and run by Build after the
 * walk. Component types come from one map of factories, holding the built-ins and whatever
 * Register adds.
 */
#include "platform/ui/view_loader.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/application.h"
#include "platform/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/center_on_child.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_particles.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_field_reader.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/widget.h"

namespace fw::ui {

using nlohmann::json;

// Fills a ViewLayout's name table while the view is built.
class ViewLoaderAccess {
public:
    static void Setup(ViewLayout& layout, const std::string& path) { layout.path_ = path; }
    // Entries go in as BuildNode reaches them, parent before children, so a name used twice in a
    // view is found at its first place in the file.
    static void Add(ViewLayout& layout, const std::string& name, engine::GameObject* go) {
        layout.objects_.emplace_back(name, go);
    }
};

namespace {

// A parsed layout file, cached by Resources so rows built again and again parse once.
struct ViewDocument {
    json document;
};

std::map<std::string, ViewLoader::Factory>& Factories();

// These tables hold the spellings a layout may use. ViewFieldReader::Enum compares them exactly,
// so "topleft" is logged as malformed, and a new enumerator needs a row here before a layout can
// name it.
constexpr NamedValue<Pivot> kPivots[] = {
    {"TopLeft", Pivot::TopLeft},         {"Top", Pivot::Top},
    {"TopRight", Pivot::TopRight},       {"Left", Pivot::Left},
    {"Center", Pivot::Center},           {"Right", Pivot::Right},
    {"BottomLeft", Pivot::BottomLeft},   {"Bottom", Pivot::Bottom},
    {"BottomRight", Pivot::BottomRight},
};
constexpr NamedValue<Overflow> kOverflows[] = {{"ShrinkContent", Overflow::ShrinkContent},
                                               {"ClampContent", Overflow::ClampContent},
                                               {"ResizeFreely", Overflow::ResizeFreely},
                                               {"ResizeHeight", Overflow::ResizeHeight}};
constexpr NamedValue<LabelAlignment> kAlignments[] = {{"Automatic", LabelAlignment::Automatic},
                                                      {"Left", LabelAlignment::Left},
                                                      {"Center", LabelAlignment::Center},
                                                      {"Right", LabelAlignment::Right},
                                                      {"Natural", LabelAlignment::Natural}};
constexpr NamedValue<VerticalAlignment> kVerticals[] = {{"Automatic", VerticalAlignment::Automatic},
                                                        {"Top", VerticalAlignment::Top},
                                                        {"Middle", VerticalAlignment::Middle},
                                                        {"Bottom", VerticalAlignment::Bottom}};
constexpr NamedValue<FontStyle> kFontStyles[] = {{"Regular", FontStyle::Regular},
                                                 {"Bold", FontStyle::Bold}};
constexpr NamedValue<LabelEffect> kEffects[] = {{"None", LabelEffect::None},
                                                {"Shadow", LabelEffect::Shadow},
                                                {"Outline", LabelEffect::Outline}};
constexpr NamedValue<SpriteType> kSpriteTypes[] = {
    {"Simple", SpriteType::Simple}, {"Sliced", SpriteType::Sliced}, {"Filled", SpriteType::Filled}};
constexpr NamedValue<FillDirection> kFillDirections[] = {{"Horizontal", FillDirection::Horizontal},
                                                         {"Vertical", FillDirection::Vertical},
                                                         {"Radial360", FillDirection::Radial360}};
constexpr NamedValue<Clipping> kClippings[] = {{"None", Clipping::None}, {"Clip", Clipping::Clip}};
constexpr NamedValue<AnchorUpdate> kAnchorUpdates[] = {{"OnEnable", AnchorUpdate::OnEnable},
                                                       {"OnUpdate", AnchorUpdate::OnUpdate}};
constexpr NamedValue<Grid::Arrangement> kArrangements[] = {
    {"Horizontal", Grid::Arrangement::Horizontal}, {"Vertical", Grid::Arrangement::Vertical}};
constexpr NamedValue<Grid::Sorting> kSortings[] = {{"None", Grid::Sorting::None},
                                                   {"Alphabetic", Grid::Sorting::Alphabetic}};
constexpr NamedValue<ScrollView::Movement> kMovements[] = {
    {"Horizontal", ScrollView::Movement::Horizontal},
    {"Vertical", ScrollView::Movement::Vertical},
    {"Unrestricted", ScrollView::Movement::Unrestricted}};
constexpr NamedValue<ScrollView::DragEffect> kDragEffects[] = {
    {"None", ScrollView::DragEffect::None},
    {"Momentum", ScrollView::DragEffect::Momentum},
    {"MomentumAndSpring", ScrollView::DragEffect::MomentumAndSpring}};

void ApplyTransform(engine::GameObject& go, const ViewFieldReader& r) {
    engine::Transform* t = go.transform();
    if (auto p = r.Vector("position")) t->SetLocalPosition(*p);
    if (r.Has("rotation")) {
        if (auto z = r.Get<float>("rotation")) {
            t->SetLocalEulerAngles({0.0f, 0.0f, *z});
        } else if (auto e = r.Vector("rotation")) {
            t->SetLocalEulerAngles(*e);
        }
    }
    // A pair reads with z = 0, which would flatten the object along z, so 0 becomes 1: [2, 3]
    // scales by (2, 3, 1), as the single number 2 scales by (2, 2, 1).
    if (auto s = r.Vector("scale")) t->SetLocalScale({s->x, s->y, s->z == 0.0f ? 1.0f : s->z});
}

// Reads the edges at once but writes them to the widget in deferred steps. An edge that is missing
// or unusable keeps the AnchorPoint the widget already has, without stopping the others.
void ApplyAnchors(Widget& w, const json& anchors, ViewBuildContext& ctx) {
    if (!anchors.is_object()) {
        ctx.Error(fmt::format("'{}': \"anchors\" is not an object", w.gameObject()->name()));
        return;
    }
    ViewFieldReader r(anchors, ctx, w.gameObject()->name() + " anchors");
    if (auto u = r.Enum("update", kAnchorUpdates)) w.updateAnchors = *u;
    const std::string defaultTarget = r.Value<std::string>("target", "$parent");
    struct Edge {
        const char* key;
        AnchorPoint Widget::*point;
        float relative;
    };
    // The last column is the relative value used when the edge gives none: 0 for left and bottom,
    // 1 for right and top. So "left": 10 becomes relative 0, absolute 10, and "right": -10 becomes
    // relative 1, absolute -10.
    static const Edge kEdges[] = {{"left", &Widget::leftAnchor, 0.0f},
                                  {"bottom", &Widget::bottomAnchor, 0.0f},
                                  {"right", &Widget::rightAnchor, 1.0f},
                                  {"top", &Widget::topAnchor, 1.0f}};
    engine::GameObject* go = w.gameObject();
    for (const Edge& e : kEdges) {
        auto it = anchors.find(e.key);
        if (it == anchors.end()) continue;
        std::string target = defaultTarget;
        float relative = e.relative;
        int absolute = 0;
        if (it->is_number()) {
            // Offsets are whole units; one beyond any screen is a fault of the layout.
            const auto offset = NumberAs<float>(*it);
            if (!offset || std::abs(*offset) > 1.0e6f) {
                ctx.Error(
                    fmt::format("{} anchor {}: bad offset {}", go->name(), e.key, it->dump()));
                continue;
            }
            absolute = static_cast<int>(std::lround(*offset));
        } else if (it->is_object()) {
            ViewFieldReader er(*it, ctx, go->name() + " anchor " + e.key);
            // Fields left out fall back one by one: the target to that of the whole "anchors"
            // object, relative to the edge's own default. {"absolute": 10} on "right" thus gives
            // relative 1, absolute 10.
            target = er.Value<std::string>("target", target);
            relative = er.Value<float>("relative", relative);
            absolute = static_cast<int>(std::lround(er.Value<double>("absolute", 0.0)));
        } else {
            r.Bad(e.key, *it);
            continue;
        }
        // Targets may come later in the file; they are looked up once all nodes exist.
        engine::Ref<Widget> ref(&w);
        AnchorPoint Widget::*point = e.point;
        // The step keeps ctx by reference, which holds because ctx is a local of Build and Build
        // runs the queue before it returns. The widget may be gone by then, so its Ref is checked
        // first, and go is touched only after that check.
        ctx.Defer([ref, point, target, relative, absolute, &ctx, go]() {
            Widget* wp = ref.Get();
            if (!wp) return;
            // "$safe" is the UI root's safe area: the screen less its notch and home indicator.
            const bool safe = target == "$safe";
            // "$safe" is looked up as "$root" and differs only in the flag stored with the anchor.
            // When the target does not resolve, the anchor is left as it was.
            if (engine::Transform* t = ctx.Resolve(safe ? "$root" : target, *go))
                wp->*point = AnchorPoint{t, relative, absolute, safe};
        });
    }
}

void ApplyWidget(Widget& w, const ViewFieldReader& r, const json& node, ViewBuildContext& ctx) {
    int width = r.Value<int>("width", w.Width()), height = r.Value<int>("height", w.Height());
    w.SetDimensions(width, height);
    if (auto d = r.Get<int>("depth")) w.SetDepth(*d);
    if (auto p = r.Enum("pivot", kPivots)) w.SetPivot(*p);
    if (auto c = r.ColorValue("color")) w.SetColor(*c);
    if (auto a = r.Get<float>("alpha")) w.SetAlpha(*a);
    if (auto h = r.Get<bool>("raycastTarget")) w.raycastTarget = *h;
    if (auto it = node.find("anchors"); it != node.end()) ApplyAnchors(w, *it, ctx);
}

void ApplyLabel(Label& l, const ViewFieldReader& r) {
    if (auto v = r.Get<std::string>("text")) l.SetText(*v);
    if (auto v = r.Get<int>("fontSize")) l.SetFontSize(*v);
    if (auto v = r.Enum("fontStyle", kFontStyles)) l.SetFontStyle(*v);
    // "font" is another key for the same setting and is read second, so it wins when both are
    // given: "fontStyle": "Bold" with "font": "Regular" ends as Regular.
    if (auto v = r.Enum("font", kFontStyles)) l.SetFontStyle(*v);
    if (auto v = r.Enum("overflow", kOverflows)) l.SetOverflow(*v);
    if (auto v = r.Enum("alignment", kAlignments)) l.SetAlignment(*v);
    if (auto v = r.Enum("verticalAlignment", kVerticals)) l.SetVerticalAlignment(*v);
    if (auto v = r.Get<float>("lineSpacing")) l.SetLineSpacing(*v);
    if (auto v = r.Get<int>("maxLines")) l.SetMaxLineCount(*v);
    if (auto v = r.Get<bool>("encoding")) l.SetSupportEncoding(*v);
    if (auto v = r.Get<std::string>("language")) l.SetLanguage(*v);
    if (auto v = r.Enum("effect", kEffects)) l.effect = *v;
    if (auto v = r.ColorValue("effectColor")) l.effectColor = *v;
    if (auto v = r.Vector("effectDistance")) l.effectDistance = {v->x, v->y};
}

void ApplySprite(Sprite& s, const ViewFieldReader& r) {
    if (auto v = r.Get<std::string>("atlas")) s.SetAtlas(*v);
    if (auto v = r.Get<std::string>("sprite")) s.SetSpriteName(*v);
    if (auto v = r.Enum("spriteType", kSpriteTypes)) s.SetType(*v);
    if (auto v = r.Enum("fillDirection", kFillDirections)) s.SetFillDirection(*v);
    if (auto v = r.Get<float>("fillAmount")) s.SetFillAmount(*v);
    if (auto v = r.Get<bool>("invert")) s.invert = *v;
    if (auto v = r.Get<bool>("fillCenter")) s.fillCenter = *v;
}

// A name of the view resolved after the build, written into a reference of a component.
template <typename T, typename Field>
void DeferReference(ViewBuildContext& ctx, engine::GameObject& go, T* component, Field field,
                    const std::string& name) {
    // The step checks this Ref before it uses the raw from pointer, so a component gone by then
    // skips both. If the name does not resolve, field is not called and the component keeps the
    // reference it had.
    engine::Ref<T> ref(component);
    engine::GameObject* from = &go;
    ctx.Defer([ref, field, name, &ctx, from]() {
        if (T* c = ref.Get())
            if (engine::Transform* t = ctx.Resolve(name, *from)) field(*c, *t);
    });
}

// Each factory adds its component first, then sets the fields the JSON gives, so the rest keep
// their defaults. The map comes in as a parameter because this runs while the static in
// Factories() is being initialised; calling Factories() from here would enter that initialisation
// again, which the language leaves undefined.
void RegisterBuiltIns(std::map<std::string, ViewLoader::Factory>& f) {
    f["Button"] = [](engine::GameObject& go, const json& j,
                     ViewBuildContext& ctx) -> engine::Component* {
        auto* b = go.AddComponent<Button>();
        ViewFieldReader r(j, ctx, go.name() + " Button");
        if (auto v = r.Get<bool>("isEnabled")) b->SetIsEnabled(*v);
        if (auto v = r.Get<float>("duration")) b->duration = *v;
        if (auto v = r.ColorValue("hoverTint")) b->hoverTint = *v;
        if (auto v = r.ColorValue("pressedTint")) b->pressedTint = *v;
        if (auto v = r.ColorValue("disabledTint")) b->disabledTint = *v;
        // No key leaves the button's target alone, an explicit null clears it, and a name is
        // resolved later. Get gives nothing for null and for a missing key alike, so null is
        // tested on the JSON itself, after contains, because [] on a const object needs the key to
        // exist.
        if (j.contains("tweenTarget")) {
            if (j["tweenTarget"].is_null()) {
                b->SetTweenTarget(nullptr);
            } else if (auto name = r.Get<std::string>("tweenTarget")) {
                DeferReference(
                    ctx, go, b,
                    [](Button& c, engine::Transform& t) {
                        c.SetTweenTarget(t.gameObject()->GetComponent<Widget>());
                    },
                    *name);
            }
        }
        return b;
    };
    f["Grid"] = [](engine::GameObject& go, const json& j,
                   ViewBuildContext& ctx) -> engine::Component* {
        auto* g = go.AddComponent<Grid>();
        ViewFieldReader r(j, ctx, go.name() + " Grid");
        if (auto v = r.Enum("arrangement", kArrangements)) g->arrangement = *v;
        g->maxPerLine = r.Value<int>("maxPerLine", g->maxPerLine);
        g->cellWidth = r.Value<float>("cellWidth", g->cellWidth);
        g->cellHeight = r.Value<float>("cellHeight", g->cellHeight);
        if (auto v = r.Enum("pivot", kPivots)) g->pivot = *v;
        g->hideInactive = r.Value<bool>("hideInactive", g->hideInactive);
        if (auto v = r.Enum("sorting", kSortings)) g->sorting = *v;
        return g;
    };
    f["ScrollView"] = [](engine::GameObject& go, const json& j,
                         ViewBuildContext& ctx) -> engine::Component* {
        auto* s = go.AddComponent<ScrollView>();
        ViewFieldReader r(j, ctx, go.name() + " ScrollView");
        if (auto v = r.Enum("movement", kMovements)) s->movement = *v;
        if (auto v = r.Enum("dragEffect", kDragEffects)) s->dragEffect = *v;
        s->restrictWithinPanel = r.Value<bool>("restrictWithinPanel", s->restrictWithinPanel);
        s->disableDragIfFits = r.Value<bool>("disableDragIfFits", s->disableDragIfFits);
        s->dampen = r.Value<float>("dampen", s->dampen);
        s->springStrength = r.Value<float>("springStrength", s->springStrength);
        // BuildNode makes a node's components before its children, so content that is a child of
        // this object does not exist yet and its name can only be resolved later.
        if (auto name = r.Get<std::string>("content"))
            DeferReference(
                ctx, go, s, [](ScrollView& c, engine::Transform& t) { c.SetContent(&t); }, *name);
        return s;
    };
    f["CenterOnChild"] = [](engine::GameObject& go, const json& j,
                            ViewBuildContext& ctx) -> engine::Component* {
        auto* c = go.AddComponent<CenterOnChild>();
        ViewFieldReader r(j, ctx, go.name() + " CenterOnChild");
        c->recenterOnDragEnd = r.Value<bool>("recenterOnDragEnd", c->recenterOnDragEnd);
        c->clamp = r.Value<bool>("clamp", c->clamp);
        return c;
    };
    f["TextInput"] = [](engine::GameObject& go, const json& j,
                        ViewBuildContext& ctx) -> engine::Component* {
        auto* in = go.AddComponent<TextInput>();
        ViewFieldReader r(j, ctx, go.name() + " TextInput");
        in->maxLength = r.Value<int>("maxLength", in->maxLength);
        in->singleLine = r.Value<bool>("singleLine", in->singleLine);
        if (auto v = r.Get<std::string>("value")) in->SetValue(*v);
        if (auto name = r.Get<std::string>("label"))
            DeferReference(
                ctx, go, in,
                [](TextInput& c, engine::Transform& t) {
                    c.label = t.gameObject()->GetComponent<Label>();
                },
                *name);
        return in;
    };
}

// Built on first use, so Register can be called from another file's static initialiser, in
// whatever order those run, and still finds the map with the built-ins in it.
std::map<std::string, ViewLoader::Factory>& Factories() {
    static std::map<std::string, ViewLoader::Factory> f = [] {
        std::map<std::string, ViewLoader::Factory> m;
        RegisterBuiltIns(m);
        return m;
    }();
    return f;
}

// Builds one node and, by recursion, its subtree; null when the node is not an object. layout
// refers to the caller's pointer: the root call fills it in, and the calls below add their names
// to the same ViewLayout. So isRoot belongs to the outermost call alone.
engine::GameObject* BuildNode(const json& node, engine::Transform* parent, ViewBuildContext& ctx,
                              ViewLayout*& layout, bool isRoot) {
    if (!node.is_object()) {
        ctx.Error(fmt::format("a node is not an object: {}", node.dump()));
        return nullptr;
    }
    ViewFieldReader r(node, ctx, "node");
    const std::string name = r.Value<std::string>("name", isRoot ? "View" : "Widget");
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    if (isRoot) {
        layout = go->AddComponent<ViewLayout>();
        ViewLoaderAccess::Setup(*layout, ctx.Path());
    }
    // Needs the root branch above to have run, since layout is null until then. The root is
    // entered too, so a view can find its root object by name.
    ViewLoaderAccess::Add(*layout, name, go);
    ViewFieldReader nr(node, ctx, name);
    ApplyTransform(*go, nr);

    // Looks at the keys, not their values, and is used twice: for the default type and to keep
    // "pixelPerfect" from overriding a given size. {"height": 40} becomes a Widget, while {"name":
    // "group"} becomes an Object.
    const bool sized = node.contains("width") || node.contains("height");
    const std::string type = nr.Value<std::string>("type", sized ? "Widget" : "Object");
    Widget* widget = nullptr;
    if (type == "Widget") {
        widget = go->AddComponent<Widget>();
    } else if (type == "Panel") {
        auto* p = go->AddComponent<Panel>();
        if (auto c = nr.Enum("clipping", kClippings)) p->clipping = *c;
        widget = p;
    } else if (type == "Label") {
        auto* l = go->AddComponent<Label>();
        ApplyLabel(*l, nr);
        widget = l;
    } else if (type == "Sprite") {
        auto* s = go->AddComponent<Sprite>();
        ApplySprite(*s, nr);
        widget = s;
    } else if (type == "Particles") {
        widget = UIParticles::Create(*go, nr);
    } else if (type != "Object") {
        // The object keeps its transform, components and children, but widget stays null, so
        // "width", "anchors" and the other widget fields are not applied.
        ctx.Error(fmt::format("'{}' has unknown type '{}'; built as a plain object", name, type));
    }
    if (widget) ApplyWidget(*widget, nr, node, ctx);
    // A sprite sized from its picture keeps that size unless the node gives one.
    if (auto* s = dynamic_cast<Sprite*>(widget);
        s && nr.Value<bool>("pixelPerfect", false) && !sized)
        s->MakePixelPerfect();

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            nr.Bad("components", *it);
        } else {
            for (const json& c : *it) {
                // An entry that is not an object, or whose type is missing or not a string, gives
                // an empty name instead of throwing. It then ends in the unknown-type error below,
                // and the loop goes on to the next entry.
                const auto typeField = c.is_object() ? c.find("type") : c.end();
                const std::string ctype = typeField != c.end() && typeField->is_string()
                                              ? typeField->get<std::string>()
                                              : std::string();
                auto f = Factories().find(ctype);
                if (f == Factories().end()) {
                    ctx.Error(fmt::format("'{}' names unknown component type '{}'", name, ctype));
                    continue;
                }
                // A component's own fields are read by its factory; one of the wrong kind costs
                // that component, not the view (nor the game).
                try {
                    if (!f->second(*go, c, ctx))
                        ctx.Error(
                            fmt::format("'{}': component '{}' could not be made", name, ctype));
                } catch (const json::exception& e) {
                    // ViewFieldReader::Get catches wrong kinds itself, so this is mainly for
                    // factories that read the JSON directly. Exceptions of other types are not
                    // caught here and end the build.
                    ctx.Error(fmt::format("'{}': component '{}' has a field of the wrong kind: {}",
                                          name, ctype, e.what()));
                }
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            nr.Bad("children", *it);
        } else {
            for (const json& c : *it) BuildNode(c, go->transform(), ctx, layout, false);
        }
    }
    // Last, so components and children are in place before the object is switched off. They are
    // built either way, and their names are in the ViewLayout.
    if (!nr.Value<bool>("active", true)) go->SetActive(false);
    return go;
}

}  // namespace

engine::Transform* ViewBuildContext::Resolve(std::string_view name,
                                             engine::GameObject& from) const {
    if (name == "$parent") return from.transform()->parent();
    if (name == "$root") {
        // Starts at the object itself and goes up, so a UIRoot on from counts and the nearest one
        // wins.
        for (engine::Transform* t = from.transform(); t; t = t->parent())
            if (t->gameObject()->GetComponent<UIRoot>()) return t;
        Error(fmt::format("'{}' anchors to $root, but no UI root is above the view", from.name()));
        return nullptr;
    }
    // layout_ is null until Build has finished the walk, so names of the view resolve only in
    // deferred steps; a factory asking earlier gets null without a log line. Paths such as
    // "bottom/btnPlay" work here too.
    engine::GameObject* go = layout_ ? layout_->FindObject(name) : nullptr;
    return go ? go->transform() : nullptr;
}

void ViewBuildContext::Error(std::string_view message) const {
    engine::Log::Error("View '{}': {}", path_, message);
}

void ViewLoader::Register(const std::string& type, Factory factory) {
    // Assignment replaces an existing entry, so registering "Button" takes the place of the
    // built-in one for views built afterwards.
    Factories()[type] = std::move(factory);
}

bool ViewLoader::IsRegistered(const std::string& type) {
    return Factories().count(type) != 0;
}

engine::GameObject* ViewLoader::Build(const json& document, const std::string& path,
                                      engine::Transform* parent) {
    ViewBuildContext ctx;
    ctx.path_ = path;
    ctx.parent_ = parent;
    // Stays in scope to the end of Build, so it covers the deferred steps too, and behaviours wake
    // with their anchors and references filled in. It has to come before BuildNode, which adds the
    // components.
    engine::AwakeSuspension wakeTogether;
    ViewLayout* layout = nullptr;
    engine::GameObject* root = BuildNode(document, parent, ctx, layout, true);
    // Must precede the loop, as the steps resolve names through layout_.
    ctx.layout_ = layout;
    if (root) {
        // Deferred steps may add more (a component resolving a name that defers again).
        for (std::size_t i = 0; i < ctx.deferred_.size(); ++i) {
            // Moved out before the call because the step may call Defer, and a growing vector
            // would move the function while it runs. The size is read anew each round: with 3
            // steps queued, one deferred by the first runs as the fourth.
            auto step = std::move(ctx.deferred_[i]);
            step();
        }
    }
    return root;
}

void ViewLoader::LogMissingRootComponent(const std::string& path, const char* mangledType) {
    engine::Log::Error("View '{}': its root has no {}", path, ReadableTypeName(mangledType));
}

void ViewLoader::RegisterResourceLoader() {
    engine::Resources::RegisterLoader<ViewDocument>([](const std::string& path) {
        auto doc = engine::Resources::LoadJson(path + ".json");
        return doc ? std::make_shared<ViewDocument>(ViewDocument{std::move(*doc)}) : nullptr;
    });
}

engine::GameObject* ViewLoader::Instantiate(const std::string& path, engine::Transform* parent) {
    // Checked apart from loading so the log can tell a missing file from one that is there but
    // cannot be read.
    if (!engine::Resources::Exists(path + ".json")) {
        engine::Log::Error("View '{}': no layout file ({}.json not found below the assets)", path,
                           path);
        return nullptr;
    }
    RegisterResourceLoader();
    auto doc = engine::Resources::Load<ViewDocument>(path);
    if (!doc) {
        engine::Log::Error("View '{}': the layout file could not be read", path);
        return nullptr;
    }
    if (!doc->document.is_object()) {
        engine::Log::Error("View '{}': the layout is not a node object", path);
        return nullptr;
    }
    // Readers hold references into the document during the build, so doc has to stay alive through
    // this call. The steps queued in this file copy the strings they need, and the tree is passed
    // as const because the cached document serves later builds too.
    return Build(doc->document, path, parent);
}

}  // namespace fw::ui
