/*
 * Stands in for a real render device and writes down what the renderer asks for instead of drawing
 * it. State calls such as the target and the culling flag are remembered and stamped on the
 * entries that follow. The log covers one frame, since the start of a frame empties it, so tests
 * read it after the step they want to check.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/UIBatch.h"

namespace zorbin::test {

// Records what the renderer hands a device, to check culling, sorting and batching.
class RecordingDevice final : public RenderDevice {
public:
    // Entries are built by position, as in {"blit", {}, s, d, m, invert}, so inserting or
    // reordering fields shifts values into the wrong place. The pointers do not keep their objects
    // alive.
    struct Call {
        std::string kind;  // "draw", "blit", "clear", "target", "ui"
        DrawParams draw;
        RenderTexture* source = nullptr;
        RenderTexture* target = nullptr;
        const Material* material = nullptr;
        bool invertCulling = false;
        bool clearColor = false;
        bool clearDepth = false;
    };

    bool IsGpu() const override { return false; }
    // Only the log and the counter restart; target, invert and the stream sizes carry over from
    // the frame before.
    void BeginFrame(int, int) override {
        _drawCalls = 0;
        calls.clear();
    }
    void SetTarget(RenderTexture* t, const glm::ivec4&) override {
        target = t;
        calls.push_back({"target", {}, nullptr, t, nullptr, invert});
    }
    void Clear(bool color, bool depth, const Color&) override {
        calls.push_back({"clear", {}, nullptr, target, nullptr, invert, color, depth});
    }
    void SetCamera(const glm::mat4&, const glm::mat4&, const glm::vec3&) override {}
    void SetInvertCulling(bool i) override { invert = i; }
    void SetStream(std::span<const RenderVertex> v, std::span<const uint32_t> i) override {
        streamVertices = v.size();
        streamIndices = i.size();
    }
    void Draw(const DrawParams& p) override {
        ++_drawCalls;
        calls.push_back({"draw", p, nullptr, target, p.material, invert});
    }
    void DrawUI(const UIBatch& b) override {
        // Counts one draw per run of commands, skipping those that are not drawable. RunEnd has to
        // return an index beyond i, or the loop would not end. However many runs there are, the
        // batch adds a single "ui" entry to the log.
        for (size_t i = 0; i < b.commands.size();) {
            if (!b.Drawable(b.commands[i])) {
                ++i;
                continue;
            }
            i = b.RunEnd(i);
            ++_drawCalls;
        }
        calls.push_back({"ui", {}, nullptr, nullptr, nullptr, invert});
    }
    void Blit(RenderTexture* s, RenderTexture* d, const Material* m, int) override {
        // Counts as a draw call but is logged under its own kind, so Draws() leaves it out.
        ++_drawCalls;
        calls.push_back({"blit", {}, s, d, m, invert});
    }
    bool ReadPixels(RenderTexture*, std::vector<uint8_t>&, int&, int&) override { return false; }

    std::vector<Call> Draws() const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.kind == "draw") out.push_back(c);
        return out;
    }

    std::vector<Call> calls;
    RenderTexture* target = nullptr;
    bool invert = false;
    size_t streamVertices = 0, streamIndices = 0;
};

// Installs a recording device for the scope of a test.
struct RecordingScope {
    RecordingDevice* device;
    RecordingScope() {
        auto d = std::make_unique<RecordingDevice>();
        // Taken before the move, which leaves d empty. Graphics then holds the device, so this
        // pointer is good only while that device stays installed.
        device = d.get();
        Graphics::SetDevice(std::move(d));
    }
    ~RecordingScope() { Graphics::SetDevice(nullptr); }
};

}  // namespace zorbin::test
