/*
 * Owns a depth texture and the framebuffer that renders into it. Ensure builds both and records
 * the size only once the framebuffer is complete, so BeginPass needs an earlier successful Ensure.
 * LightMatrix uses none of this state.
 */
#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"

namespace rp {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

bool ShadowMap::Ensure(int size) {
  // The texture is tested too, because an empty map has size_ 0 and would otherwise match a
  // request for 0.
  if (size == size_ && texture_ != 0) return true;
  Release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering with comparison gives a 2x2 filtered lookup per tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour drawing and reading are switched off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!complete) {
    Log::Error("shadow map of " + std::to_string(size) + " texels is not supported; shadows fall back to blobs");
    // Puts size_ back to 0, so a later Ensure tries again.
    Release();
    return false;
  }
  size_ = size;
  return true;
}

void ShadowMap::BeginPass() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the scissor box, so a leftover one would keep old depths outside it.
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowMap::LightMatrix(glm::vec3 direction, glm::vec3 centre, float radius) {
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light takes
  // Z as up. Expects direction to have unit length.
  const glm::vec3 up = std::abs(direction.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // With radius 10 the eye sits 20 back and the far plane is at 40, so the sphere lies between
  // depths 10 and 30.
  const float distance = radius * 2.0f;
  const glm::mat4 view = glm::lookAt(centre - direction * distance, centre, up);
  return glm::ortho(-radius, radius, -radius, radius, 0.1f, distance * 2.0f) * view;
}

}  // namespace rp
