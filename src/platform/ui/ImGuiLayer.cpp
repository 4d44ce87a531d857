#include "platform/ui/ImGuiLayer.h"

#include <SDL.h>

#include <string>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/core/Log.h"
#include "platform/ui/ImGuiPainter.h"

namespace rp {

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Window* window, SDL_GLContext context) {
  if (!window || !context) return nullptr;
  // The OpenGL back end reads the version of the current context as it starts; with another
  // context current (or none) it would read nothing.
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    Log::Error(std::string("the UI could not use the window's OpenGL context: ") + SDL_GetError() +
               "; menus are not drawn");
    return nullptr;
  }
  std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
  layer->window_ = window;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  layer->context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(layer->context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the game keeps no ImGui layout file
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game decides the cursor
  layer->fonts_.Load(*io.Fonts);
  layer->sdlReady_ = ImGui_ImplSDL2_InitForOpenGL(window, context);
  layer->glReady_ = layer->sdlReady_ && ImGui_ImplOpenGL3_Init("#version 330 core");
  if (previous) ImGui::SetCurrentContext(previous);
  if (!layer->glReady_) {
    Log::Error("the UI could not start its OpenGL back end; menus are not drawn");
    return nullptr;  // the destructor shuts down whatever started
  }
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (glReady_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlReady_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::Paint(const UiDrawList& list, glm::ivec2 drawableSize) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // The list is in drawable pixels; ImGui draws in window points.
  glm::vec2 scale(1.0f);
  if (io.DisplaySize.x > 0.0f && io.DisplaySize.y > 0.0f)
    scale = glm::vec2(io.DisplaySize.x, io.DisplaySize.y) / glm::vec2(glm::max(drawableSize, glm::ivec2(1)));
  ImGui::NewFrame();
  ImGuiPainter(fonts_, scale).Paint(list, *ImGui::GetForegroundDrawList());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace rp
