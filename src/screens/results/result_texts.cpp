#include "screens/results/result_texts.h"

#include <fmt/format.h>

#include <cstdlib>

namespace fw {

std::string ResultTexts::Reward(int coins) {
    if (coins == 0) return "0";
    std::string digits = fmt::format("{:02}", std::abs(static_cast<long long>(coins)));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return coins < 0 ? "-" + out : out;
}

std::string ResultTexts::Place(int place) {
    return fmt::format("第{0}名", place);
}

}  // namespace fw
