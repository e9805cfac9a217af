/*
 * Numbers materials from an atomic counter, so ids differ even across threads.
 */
#include "platform/render/material.h"

#include <atomic>

namespace fw::render {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Material::Material() : name_("Material"), id_(nextId.fetch_add(1)) {}
Material::Material(std::string n, Color c)
    : color(c), name_(std::move(n)), id_(nextId.fetch_add(1)) {}

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

const std::shared_ptr<Material>& Material::DefaultVertexColoredRef() {
    // Created on first use and shared by each caller, so changing it changes everything drawn with
    // it.
    static const std::shared_ptr<Material> shared = Create("Default");
    return shared;
}

}  // namespace fw::render
