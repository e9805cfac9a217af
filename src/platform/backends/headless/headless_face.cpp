/*
 * Feeds scripted input and a constant frame time to the application in place of a window, and
 * turns POSIX locale strings into language names. Events gather in a queue between frames, and
 * PollEvents hands them over in the order they were queued.
 */
#include "platform/backends/headless/headless_face.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace fw::engine {

HeadlessFace::HeadlessFace(ScreenInfo screen, std::string language)
    : screen_(screen), language_(std::move(language)) {}

void HeadlessFace::PollEvents(std::vector<InputEvent>& out) {
    // The driver runs before the queue is copied, so what it queues goes out in this same call,
    // after events queued earlier.
    if (driver_) driver_(*this);
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

// The wanted frame rate is ignored: game time advances by the same step however fast the machine
// runs.
double HeadlessFace::NextFrameTime(int) {
    return frameTime_;
}

std::string LanguageNameFromLocale(const std::string& locale) {
    // "ll_CC.codeset@modifier" or "ll-CC"; C and POSIX mean no preference.
    std::string lang, country;
    std::size_t i = 0;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        // Stops at the first other character, so "ru_RU.UTF-8" yields RU and "zh-Hant-TW" yields
        // HANT. The country matters only for Chinese; "pt_BR" is plain Portuguese.
        while (i < locale.size() && std::isalnum(static_cast<unsigned char>(locale[i])))
            country += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    if (lang == "zh") {
        bool traditional =
            country == "TW" || country == "HK" || country == "MO" || country == "HANT";
        return traditional ? "Chinese (Traditional)" : "Chinese (Simplified)";
    }
    static const std::map<std::string, std::string> names = {
        {"en", "English"},      {"ru", "Russian"},    {"es", "Spanish"},    {"de", "German"},
        {"fr", "French"},       {"it", "Italian"},    {"pt", "Portuguese"}, {"ja", "Japanese"},
        {"ko", "Korean"},       {"th", "Thai"},       {"ar", "Arabic"},     {"nl", "Dutch"},
        {"pl", "Polish"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"sv", "Swedish"},
        {"fi", "Finnish"},      {"da", "Danish"},     {"no", "Norwegian"},  {"nb", "Norwegian"},
        {"cs", "Czech"},        {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},
        {"id", "Indonesian"},   {"vi", "Vietnamese"}, {"ro", "Romanian"},   {"sk", "Slovak"},
        {"bg", "Bulgarian"},    {"ca", "Catalan"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},
        {"et", "Estonian"},     {"sl", "Slovenian"},  {"is", "Icelandic"},  {"be", "Belarusian"},
        {"af", "Afrikaans"},    {"eu", "Basque"},     {"fo", "Faroese"},    {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}};
    // "C" arrives here as "c", matches nothing and gives "Unknown", as does an empty locale.
    auto it = names.find(lang);
    return it == names.end() ? "Unknown" : it->second;
}

}  // namespace fw::engine
