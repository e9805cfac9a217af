/*
 * Turns JSON text into a list of shared title records, each pairing a nickname with a flag
 * picture. RivalTitles loads the text on first use and hands it to ParseRivalTitles, which checks
 * the document, then each record, and asks TagPictures for the flag. The picture cache lasts for
 * one parse; the finished list lasts as long as the program.
 */
#include "content/rivals/rival_titles.h"

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text_picture.h"
#include "platform/ui/ui_module.h"

#include <nlohmann/json.hpp>

#include <map>

namespace fw::content {

namespace {

using engine::Log;
using nlohmann::json;

constexpr const char* kTitlesFile = "rivals/nicknames.json";

// Every flag is cut out of the atlas once, whatever number of nicknames share it, and packed
// with the drawn nicknames, so that a field of name tags draws from one texture.
class TagPictures {
public:
    TagPictures() : atlas_(ui::SpriteAtlas::Load(ui::UIModule::kDefaultAtlasPath)) {}

    bool HasAtlas() const { return atlas_ != nullptr; }
    bool Has(const std::string& sprite) const {
        return atlas_ && atlas_->GetSprite(sprite) != nullptr;
    }
    // Needs an atlas, since Packed dereferences it: check HasAtlas first. Looking up before
    // emplacing keeps a repeated flag from being packed again, so three records sharing one flag
    // cost one Packed call.
    TagPicture Get(const std::string& sprite) {
        auto it = cut_.find(sprite);
        if (it == cut_.end()) it = cut_.emplace(sprite, Packed(sprite)).first;
        return it->second;
    }

private:
    TagPicture Packed(const std::string& sprite) const {
        const ui::AtlasPicture p = ui::TextPicture::PackedSprite(*atlas_, sprite);
        return {p.texture, p.uvRect, p.width, p.height};
    }

    std::shared_ptr<ui::SpriteAtlas> atlas_;
    std::map<std::string, TagPicture> cut_;
};

}  // namespace

EnemyTitleList ParseRivalTitles(const std::string& text, const std::string& name) {
    EnemyTitleList out;
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it ends in the same error branch as a missing array.
    const json document = json::parse(text, nullptr, false);
    const json* titles = nullptr;
    if (document.is_object())
        if (auto it = document.find("titles"); it != document.end() && it->is_array())
            titles = &*it;
    if (!titles) {
        Log::Error("[RivalTitles] '{}': must be an object with an array 'titles'; no names", name);
        return out;
    }
    TagPictures flags;
    if (!flags.HasAtlas())
        Log::Warning("[RivalTitles] '{}': no interface atlas, the names go without flags", name);
    for (std::size_t i = 0; i < titles->size(); ++i) {
        const json& record = (*titles)[i];
        auto nickname = record.is_object() ? record.find("nickname") : record.end();
        auto flag = record.is_object() ? record.find("flag") : record.end();
        // The order matters: is_string must pass before get, which throws on another type.
        if (!record.is_object() || nickname == record.end() || !nickname->is_string() ||
            nickname->get<std::string>().empty() || flag == record.end() || !flag->is_string()) {
            // The index counts from zero in the file's array. Skipped records leave no gap in the
            // result: if record 1 of 0 to 2 is bad, record 2 lands at position 1.
            Log::Error("[RivalTitles] '{}': record {} needs a nickname and a flag; skipped", name,
                       i);
            continue;
        }
        const std::string sprite = flag->get<std::string>();
        TagPicture picture;
        if (flags.HasAtlas()) {
            if (!flags.Has(sprite)) {
                Log::Error(
                    "[RivalTitles] '{}': record {} names the flag '{}' the atlas lacks; "
                    "skipped",
                    name, i, sprite);
                continue;
            }
            picture = flags.Get(sprite);
        }
        out.push_back(std::make_shared<EnemyTitle>(nickname->get<std::string>(), picture));
    }
    return out;
}

const EnemyTitleList& RivalTitles() {
    // A failed load is kept too: the list stays empty and the file is not tried again.
    static const EnemyTitleList titles = [] {
        auto text = engine::Resources::LoadText(kTitlesFile);
        if (!text) {
            Log::Error("[RivalTitles] '{}' is missing; the rivals go without names", kTitlesFile);
            return EnemyTitleList{};
        }
        return ParseRivalTitles(*text, kTitlesFile);
    }();
    return titles;
}

}  // namespace fw::content
