// atlaspack: packs the UI's rasterised sprites into one atlas texture and a JSON of rectangles.
//
//   atlaspack <output-base> <png-dir> <sprite.svg | sprite.png>...
//
// For every SVG it reads <png-dir>/<name>.png (rasterised by rsvg-convert at the SVG's own size)
// and takes 9-slice borders from the SVG root's data-slice="left bottom right top" attribute (in
// pixels). A PNG given directly (the bicycle icons rendered from their rigs) is packed as it is,
// unsliced. Writes <output-base>.png and <output-base>.json. A plain white sprite "white" is
// always added, for solid fills. Each sprite's edge pixels are repeated into its padding, so
// filtering at a sprite's border never picks up a neighbour.
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPadding = 2;
constexpr int kMaxSize = 4096;

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;       // RGBA
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top
    int x = 0, y = 0;
};

bool ReadBorders(const std::filesystem::path& svg, std::array<int, 4>& border) {
    std::ifstream in(svg);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::size_t at = text.find("data-slice");
    if (at == std::string::npos) return true;  // not a sliced sprite
    const std::size_t open = text.find('"', at);
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos) return false;
    std::istringstream values(text.substr(open + 1, close - open - 1));
    for (int& b : border) {
        if (!(values >> b) || b < 0) return false;
    }
    return true;
}

// Shelf packing of sprites sorted by height into a fixed width; returns the height used.
int Pack(std::vector<Sprite*>& sprites, int width) {
    int x = 0, y = 0, shelf = 0;
    for (Sprite* s : sprites) {
        const int w = s->width + 2 * kPadding, h = s->height + 2 * kPadding;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        s->x = x + kPadding;
        s->y = y + kPadding;
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: atlaspack <output-base> <png-dir> <sprite.svg | sprite.png>...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path pngDir = argv[2];

    std::vector<Sprite> sprites;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path svg = argv[i];
        Sprite s;
        s.name = svg.stem().string();
        const bool ready = svg.extension() == ".png";
        if (!ready && !ReadBorders(svg, s.border)) {
            std::cerr << "atlaspack: cannot read " << svg << " or its data-slice borders\n";
            return 1;
        }
        const std::filesystem::path png = ready ? svg : pngDir / (s.name + ".png");
        int channels = 0;
        stbi_uc* data = stbi_load(png.string().c_str(), &s.width, &s.height, &channels, 4);
        if (!data) {
            std::cerr << "atlaspack: cannot load " << png << ": " << stbi_failure_reason() << "\n";
            return 1;
        }
        s.pixels.assign(data, data + static_cast<std::size_t>(s.width) * s.height * 4);
        stbi_image_free(data);
        if (s.border[0] + s.border[2] > s.width || s.border[1] + s.border[3] > s.height) {
            std::cerr << "atlaspack: borders of " << s.name << " are wider than the sprite\n";
            return 1;
        }
        sprites.push_back(std::move(s));
    }
    Sprite white;
    white.name = "white";
    white.width = white.height = 4;
    white.pixels.assign(4 * 4 * 4, 255);
    sprites.push_back(std::move(white));

    std::vector<Sprite*> order;
    for (Sprite& s : sprites) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
        return a->height != b->height ? a->height > b->height : a->name < b->name;
    });
    // The narrowest power-of-two width that keeps the atlas no taller than it is wide.
    int width = 256, height = 0;
    for (;; width *= 2) {
        height = Pack(order, width);
        if (height <= width || width >= kMaxSize) break;
    }
    if (height > kMaxSize) {
        std::cerr << "atlaspack: the sprites do not fit a " << kMaxSize << " atlas\n";
        return 1;
    }

    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(width) * height * 4, 0);
    for (const Sprite& s : sprites) {
        // Each pixel of the padded rectangle copies the nearest pixel of the sprite.
        for (int y = -kPadding; y < s.height + kPadding; ++y) {
            for (int x = -kPadding; x < s.width + kPadding; ++x) {
                int sx = std::clamp(x, 0, s.width - 1), sy = std::clamp(y, 0, s.height - 1);
                const std::uint8_t* src =
                    &s.pixels[(static_cast<std::size_t>(sy) * s.width + sx) * 4];
                std::uint8_t* dst =
                    &atlas[(static_cast<std::size_t>(s.y + y) * width + (s.x + x)) * 4];
                std::copy(src, src + 4, dst);
            }
        }
    }

    std::filesystem::create_directories(out.parent_path());
    const std::string pngPath = out.string() + ".png";
    if (!stbi_write_png(pngPath.c_str(), width, height, 4, atlas.data(), width * 4)) {
        std::cerr << "atlaspack: cannot write " << pngPath << "\n";
        return 1;
    }
    nlohmann::json doc;
    doc["texture"] = out.filename().string() + ".png";
    doc["width"] = width;
    doc["height"] = height;
    doc["sprites"] = nlohmann::json::array();
    std::sort(sprites.begin(), sprites.end(),
              [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    for (const Sprite& s : sprites) {
        doc["sprites"].push_back({{"name", s.name},
                                  {"x", s.x},
                                  {"y", s.y},
                                  {"w", s.width},
                                  {"h", s.height},
                                  {"border", s.border}});
    }
    std::ofstream json(out.string() + ".json");
    json << doc.dump(1) << "\n";
    if (!json) {
        std::cerr << "atlaspack: cannot write " << out.string() << ".json\n";
        return 1;
    }
    std::cout << "atlaspack: " << sprites.size() << " sprites in a " << width << " x " << height
              << " atlas\n";
    return 0;
}
