#include "stations/tako_shell_controller.h"

#include "stations/tako_mover.h"

// The shell charges the tray only once it lands on a plate.
void TakoShellController::onTaken(engine::GameObject& shell) {
  if (auto* m = shell.getComponent<TakoMover>()) m->_source = this;
}
