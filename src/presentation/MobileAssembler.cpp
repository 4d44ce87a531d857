/*
 * Puts the menu into its phone form through a component that the builder function attaches only
 * when asked.
 */
#include "presentation/MobileAssembler.h"

#include "platform/core/Object.h"
#include "setup/Register.h"

namespace rp {

void MobileAssembler::OnStart() {
  SinglePlayerCameraStatics::isMobile = true;
  if (double4PButton) double4PButton->SetActive(false);
  if (quitButton) quitButton->SetActive(false);
}

MobileAssembler* AddMobileAssemblerIfPhone(Object& menuRoot, Object* double4PButton, Object* quitButton, bool phone) {
  if (!phone) return nullptr;
  auto& assembler = menuRoot.AddComponent<MobileAssembler>();
  // The buttons are assigned after AddComponent, so OnStart must run later to hide them.
  assembler.double4PButton = double4PButton;
  assembler.quitButton = quitButton;
  return &assembler;
}

}  // namespace rp
