#pragma once
// What every station shares: the press test, the pointer, item-in-hand arbitration, the
// waste counter, sounds through a device's own source, the once-per-installation burn alert,
// the tutorial hooks and unique item names. Each rule lives here once; the station classes
// only say which rule they use where.

#include <string>
#include <string_view>

#include "core/level_flags.h"
#include "core/objects.h"
#include "core/pointer.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"

class CustomerController;
class HelpHandController;
class MainGameController;
class IngredientManager;
class PlateController;

namespace stations {

// --- pointer and level-wide state (shared with the plates and power-ups, in core) ------------

using core::anyPointerDown;
using core::buttonHeld;
using core::carriedAt;
using core::hitAt;
using core::pointerHit;
using core::pointerWorld;
using core::pressPoint;
using core::pressTest;

using core::addWaste;
using core::isTutorial;
using core::itemInHand;
using core::setItemInHand;

// --- objects -------------------------------------------------------------------------------

using core::setCollider;
float distance(const engine::GameObject* a, const engine::GameObject* b);
// `prefix` followed by a random number in [lo, hi] that no live object of the scene carries,
// so a press on one item is never taken for a press on another.
std::string uniqueName(const std::string& prefix, int lo = 100, int hi = 999);
void setSprite(engine::GameObject* g, const engine::Sprite& s);
// A carried item is drawn above everything in the kitchen ("Carried"); put down, it goes back
// among the items ("Item").
void liftForCarry(engine::GameObject* g, bool carried);
void setTint(engine::GameObject* g, engine::Color c);
void setUniformScale(engine::GameObject* g, float s);
// The plate component of a plate object (null for anything else).
PlateController* plateOf(engine::GameObject* g);

// --- customers -----------------------------------------------------------------------------

enum class HandOver { NoCustomer, NoneInReach, Refused, Accepted };
// A carried item handed straight to a customer: the last one within reach of it gets the
// product; the result says whether it was taken.
HandOver handOver(int productId);

// --- sounds --------------------------------------------------------------------------------

using core::playOn;

// --- alerts and tutorial -------------------------------------------------------------------

// True for the first burn of an installation (and records it), false ever after.
bool firstBurnOfInstallation();
// The text of `key` in the saved language.
std::string localized(const std::string& key);
// A refusal shown: the note of the text `key` next to `refuser` (the station, plate or customer
// that said no), whose look wobbles. The play goes on as it would without it.
void refuse(engine::GameObject* refuser, const std::string& key);
// The same for a piece let go within `reach` of `station`, which would not take it; nothing for
// one let go farther away (dropped nowhere, not refused).
void refuseInReach(engine::GameObject* station, const engine::GameObject& piece, float reach, const std::string& key);
// The plate under the pointer, if any: where a piece was let go when its own station was out of
// reach (a raw piece dropped on a plate is refused by it).
engine::GameObject* plateUnderPointer();
// Opens the hint bubble ("BuyAlert"'s first child) next to `source` with `text`.
void showAlert(engine::GameObject* source, const std::string& text);
// Opens the level's purchase panel to refill `source` (a station with a StockCounter under
// `purchaseName`); nothing when the level has no panel.
void openPurchasePanel(engine::GameObject& source, int price, const engine::Sprite& picture,
                       const std::string& purchaseName);
HelpHandController* helpHand();
IngredientManager* ingredientManager();
MainGameController* levelController();  // on "GameController"; null when absent
void setHandVisible(bool on);
// The step most stations take when a tutorial piece is placed or finished: show the hand,
// count the step, unlock the next dispenser. Nothing outside a tutorial or without a hand.
void tutorialStep();
// The burger station's step: count the step and let the hand move on (whenever a hand exists).
void handStep();
// A step after which the hand moves on by itself (a machine's work done; every step of the
// bakery's stations, whose tutorials open their own dispensers): in a tutorial, show the hand,
// count the step and let it move on.
void machineStep();

}  // namespace stations
