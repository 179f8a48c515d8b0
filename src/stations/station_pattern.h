#pragma once
// What every station shares: the press test, the pointer, item-in-hand arbitration, the
// waste counter, sounds through a device's own source, the once-per-installation burn alert,
// the tutorial hooks and unique item names. Each rule lives here once; the station classes
// only say which rule they use where.

#include <string>
#include <string_view>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"

class CustomerController;
class HelpHandController;
class MainGameController;
class IngredientManager;
class PlateController;

namespace stations {

// --- pointer -------------------------------------------------------------------------------

// The screen point of a press in this frame: the first touch while it moves, else the mouse
// position in the frame its button went down.
bool pressPoint(engine::Vec3& screen);
// The object a ray from the main camera through `screen` hits first, or null.
engine::GameObject* hitAt(engine::Vec3 screen);
// The press test: a press this frame whose ray hits an object with `tag` and exactly the
// tester's own name.
bool pressTest(const engine::GameObject& self, std::string_view tag);
// The object under the pointer (mouse position, which follows the first touch), or null.
engine::GameObject* pointerHit();
// The pointer in world coordinates of the main camera (z = 0).
engine::Vec3 pointerWorld();
// The pointer's world position with an offset in x and y and the given absolute z.
engine::Vec3 carriedAt(float dx, float dy, float z);
bool buttonHeld();      // the primary button (or the first finger) is down
bool anyPointerDown();  // any finger or the primary button

// --- level-wide state ----------------------------------------------------------------------

bool itemInHand();
void setItemInHand(bool on);
void addWaste(int delta);
bool isTutorial();

// --- objects -------------------------------------------------------------------------------

void setCollider(engine::GameObject* g, bool on);
float distance(const engine::GameObject* a, const engine::GameObject* b);
// `prefix` followed by a random number in [lo, hi] that no live object of the scene carries,
// so a press on one item is never taken for a press on another.
std::string uniqueName(const std::string& prefix, int lo = 100, int hi = 999);
// Makes `item` a child of `parent` at a local position (scale and rotation kept local).
void attach(engine::GameObject* item, engine::GameObject* parent, engine::Vec3 local);
void setSprite(engine::GameObject* g, const engine::Sprite& s);
// A carried item is drawn above everything in the kitchen ("Carried"); put down, it goes back
// among the items ("Item").
void liftForCarry(engine::GameObject* g, bool carried);
void setTint(engine::GameObject* g, engine::Color c);
void setUniformScale(engine::GameObject* g, float s);
// The plate component of a plate object (null for anything else).
PlateController* plateOf(engine::GameObject* g);

// --- customers -----------------------------------------------------------------------------

// The last customer, in the scene's list of customers, whose reach flag `flag` is set.
CustomerController* lastCustomerWhere(bool CustomerController::*flag);
enum class HandOver { NoCustomer, NoneInReach, Refused, Accepted };
// A carried item handed straight to a customer: the last one within reach of it gets the
// product; the result says whether it was taken.
HandOver handOver(int productId);

// --- sounds --------------------------------------------------------------------------------

// A device's own source: the clip is set, and it plays only when sound is on and nothing
// plays there yet (a sound asked for meanwhile is dropped).
void playOn(engine::GameObject* source, const engine::Sound& clip);

// --- alerts and tutorial -------------------------------------------------------------------

// True for the first burn of an installation (and records it), false ever after.
bool firstBurnOfInstallation();
// The text of `key` in the saved language.
std::string localized(const std::string& key);
// Opens the hint bubble ("BuyAlert"'s first child) next to `source` with `text`.
void showAlert(engine::GameObject* source, const std::string& text);
HelpHandController* helpHand();
IngredientManager* ingredientManager();
MainGameController* levelController();  // on "GameController"; null when absent
void setHandVisible(bool on);
// The step most stations take when a tutorial piece is placed or finished: show the hand,
// count the step, unlock the next dispenser. Nothing outside a tutorial or without a hand.
void tutorialStep();
// The burger station's step: count the step and let the hand move on (whenever a hand exists).
void handStep();

}  // namespace stations
