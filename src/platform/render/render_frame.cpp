/*
 * Fills and reads the flat lists of one frame. Batches, UI quads and texts refer to shared storage
 * by index or offset, not by pointer, because the vectors and the string may move as they grow.
 */
#include "platform/render/render_frame.h"

namespace eng {

void RenderFrame::clear() {
    items.clear();
    batches.clear();
    instanceMatrices.clear();
    particles.clear();
    ui.clear();
    texts.clear();
    textStorage.clear();
    uiClips.clear();
}

void RenderFrame::addBatch(MeshId mesh, std::span<const glm::mat4> matrices, glm::vec4 colour, TextureId texture,
                           bool bend) {
    InstancedBatch b;
    b.mesh = mesh;
    b.colour = colour;
    b.texture = texture;
    b.bend = bend;
    // Taken before the insert: with 5 matrices stored and 3 added, the batch covers 5 to 7.
    b.firstMatrix = static_cast<uint32_t>(instanceMatrices.size());
    b.matrixCount = static_cast<uint32_t>(matrices.size());
    instanceMatrices.insert(instanceMatrices.end(), matrices.begin(), matrices.end());
    batches.push_back(b);
}

void RenderFrame::addText(std::string_view text, const UiTextDef& def) {
    UiText t;
    t.offset = static_cast<uint32_t>(textStorage.size());
    t.length = static_cast<uint32_t>(text.size());
    t.fontSize = def.fontSize;
    t.colour = def.colour;
    t.align = def.align;
    t.rect = def.rect;
    t.wrap = def.wrap;
    textStorage.append(text);
    UiQuad q;
    q.rect = def.rect;
    q.colour = def.colour;
    q.text = static_cast<int>(texts.size());
    q.clip = def.clip;
    texts.push_back(t);
    ui.push_back(q);
}

std::string_view RenderFrame::text(const UiText& t) const {
    // Subtracting avoids the wrap that offset + length could have; a UiText kept past clear() may
    // fail this test and read as empty.
    if (t.offset > textStorage.size() || t.length > textStorage.size() - t.offset) return {};
    return std::string_view(textStorage).substr(t.offset, t.length);
}

}  // namespace eng
