/*
 * Renders passes of batched triangles through OpenGL ES 3 into textures. A pass is drawn into the
 * framebuffer of its target or, when it names none, of the screen texture, which can then be read
 * back as a bitmap or copied to the window. The constructor sets the program, vertex layout,
 * buffers and blending once, and the later methods rely on that state staying bound. A GL context
 * must be current from construction to destruction, and ResizeScreen must run before anything
 * draws to, reads or presents the screen.
 */
#include <GLES3/gl3.h>

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/render/backend.h"

namespace wk {
namespace {

// Positions arrive in clip space and are passed on untransformed. The grey amount is flat, so a
// triangle takes it from one of its vertices, and all three should agree.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float grey;
out vec2 vUv;
out vec4 vColor;
flat out float vGrey;
void main() {
  gl_Position = position;
  vUv = uv;
  vColor = color;
  vGrey = grey;
})";

// The grey weights sum to 0.9, so full grey turns white (1, 1, 1) into 0.9. Being a weighted sum,
// it works on premultiplied colour, and alpha is left as it was.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
flat in float vGrey;
out vec4 result;
void main() {
  vec4 c = texture(picture, vUv) * vColor;
  result = vec4(mix(c.rgb, vec3(dot(c.rgb, vec3(0.27, 0.53, 0.1))), vGrey), c.a);
})";

void AttachShader(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader for deletion: it lives on while attached and goes with the program.
    glDeleteShader(shader);
}

GLuint LinkProgram() {
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, kVertexShader);
    AttachShader(program, GL_FRAGMENT_SHADER, kFragmentShader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Compile status is not queried separately, since a shader that failed to compile makes the
    // link fail too.
    if (!linked) {
        std::array<char, 512> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        throw Error(std::string("The graphics driver refused the shader: ") + log.data());
    }
    return program;
}

/// The byte offset into a bound buffer, as GL wants it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT

/// Draws with one shader and premultiplied alpha, so that only a texture or a clip ends a batch.
/// The screen is itself a target, which makes screenshots independent of any window.
class GlesBackend final : public RenderBackend {
public:
    GlesBackend() : program_(LinkProgram()) {
        glUseProgram(program_);
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        glGenBuffers(2, buffers_.data());
        // Both bindings must precede the attribute calls and uploads: each pointer records the
        // array buffer bound at that moment, and the vertex array remembers the index buffer.
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, u)));
        // Normalized, so a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, grey)));
        for (GLuint attribute = 0; attribute < 4; ++attribute) glEnableVertexAttribArray(attribute);
        glEnable(GL_BLEND);
        // Source colour is added as it stands: half-transparent red (0.5, 0, 0, 0.5) over opaque
        // white gives (1, 0.5, 0.5, 1).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Equal depth passes, so a later triangle at the same depth still paints over an earlier
        // one.
        glDepthFunc(GL_LEQUAL);
    }

    ~GlesBackend() override {
        while (!targets_.empty()) DestroyTexture(targets_.begin()->first);
        glDeleteBuffers(2, buffers_.data());
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteProgram(program_);
    }

    bool WantsPixels() const override { return true; }

    void ResizeScreen(int width, int height) override {
        if (screen_) DestroyTexture(screen_);
        screen_ = CreateTexture(width, height, true);
    }

    TextureId CreateTexture(int width, int height, bool isTarget) override {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // The default is to repeat, which would blend the opposite edge into samples at the
        // border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (isTarget) MakeTarget(texture, width, height);
        return texture;
    }

    void UpdateTexture(TextureId texture, int x, int y, const Bitmap& bitmap) override {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap.pixels.data());
    }

    void DestroyTexture(TextureId texture) override {
        // Extracting finds nothing for a plain texture; for a target it also removes the entry,
        // which is what ends the destructor's loop.
        if (const auto target = targets_.extract(texture)) {
            glDeleteFramebuffers(1, &target.mapped().framebuffer);
            glDeleteRenderbuffers(1, &target.mapped().depth);
        }
        glDeleteTextures(1, &texture);
    }

    void Draw(const RenderPass& pass) override {
        // Target 0 stands for the screen. An id that was not created as a target throws here.
        const Target& target = targets_.at(pass.target ? pass.target : screen_);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        // Must come before the scissor test is enabled, as scissoring limits clears too.
        Clear(pass.clear);
        // Replaces the whole store for each pass, so nothing of an earlier pass's vertices may be
        // relied on.
        glBufferData(GL_ARRAY_BUFFER, pass.vertices.size_bytes(), pass.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, pass.indices.size_bytes(), pass.indices.data(), GL_STREAM_DRAW);
        glEnable(GL_SCISSOR_TEST);
        for (const DrawBatch& batch : pass.batches) {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
            (batch.depthTest ? glEnable : glDisable)(GL_DEPTH_TEST);
            // The offset is in bytes: a first index of 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT, Offset(batch.firstIndex * sizeof(GLuint)));
        }
        // Left off between passes, so that the clears in MakeTarget and Present and the blit reach
        // the whole surface.
        glDisable(GL_SCISSOR_TEST);
    }

    Bitmap ReadScreen() override {
        const Target& screen = targets_.at(screen_);
        Bitmap bitmap(screen.width, screen.height);
        glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
        glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
        // GL returns the bottom row first.
        bitmap.FlipY();
        return bitmap;
    }

    void Present(int windowWidth, int windowHeight) override {
        const Target& screen = targets_.at(screen_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Clear(Pixel{0, 0, 0, 255});
        // Rebinds only the read side; the window stays the draw framebuffer.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer);
        // Centres the picture unscaled: 800 by 2100 in a window of 1000 by 2000 gives x = 100, y =
        // -50, and the overhang is cut off.
        const int x = (windowWidth - screen.width) / 2, y = (windowHeight - screen.height) / 2;
        glBlitFramebuffer(0, 0, screen.width, screen.height, x, y, x + screen.width, y + screen.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };

    // Without a colour the picture so far is kept, but depth is reset either way, so passes do not
    // hide one another by depth.
    static void Clear(const std::optional<Pixel>& color) {
        if (color) glClearColor(color->r / 255.0f, color->g / 255.0f, color->b / 255.0f, color->a / 255.0f);
        glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
    }

    void MakeTarget(GLuint texture, int width, int height) {
        Target& target = targets_[texture] = {.width = width, .height = height};
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        // New texture and renderbuffer storage has undefined contents until cleared.
        Clear(Pixel{});
    }

    GLuint program_;
    GLuint vertexArray_ = 0;
    std::array<GLuint, 2> buffers_{};
    TextureId screen_ = 0;
    // Keyed by the colour texture; an entry owns its framebuffer and depth buffer.
    std::unordered_map<TextureId, Target> targets_;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeGlesBackend() { return std::make_unique<GlesBackend>(); }

}  // namespace wk
