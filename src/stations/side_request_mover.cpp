#include "stations/side_request_mover.h"

#include <cctype>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/item_holder.h"
#include "stations/station_pattern.h"
#include "stations/timed_machine.h"

using engine::GameObject;
using engine::Vec3;

SideRequestMover::SideRequestMover() {
  carryOffset = {-0.5f, -0.5f, -1.1f};
  readyToServe = false;  // a raw item is not served from where it lies
}

std::string SideRequestMover::machineTag() const {
  if (isJuice) return "juicemaker";
  if (isIceCream1) return "icecreammaker1";
  if (isIceCream2) return "icecreammaker2";
  if (isIceCream3) return "icecreammaker3";
  if (isOrangeJuice) return "orangeJuiceMaker";
  if (isAppleJuice) return "appleJuiceMaker";
  if (isPomgranadeJuice) return "pomgrnateJuiceMaker";
  if (isSoup) return "soup";
  return "coffeeMaker";  // a coffee-machine drink, and the popcorn of the batch machine
}

Vec3 SideRequestMover::placeOnMachine() const {
  if (onMachine.at != Vec3{} || onMachine.perItem != Vec3{}) return onMachine.at;
  if (isJuice) return {-0.09f, -0.16f, -0.3f};
  if (isOrangeJuice) return {-1.43f, 0.29f, -0.5f};
  if (isAppleJuice) return {-1.57f, 0.29f, -0.5f};
  if (isPomgranadeJuice) return {-1.65f, 0.07f, -0.5f};
  return {0.032f, -0.187f, -0.3f};
}

int SideRequestMover::soupPlaceOf(const std::string& bowlName) {
  if (bowlName.size() <= 4 || !std::isdigit(static_cast<unsigned char>(bowlName[4]))) return -1;
  return bowlName[4] - '0';
}

TimedMachine* SideRequestMover::machine() const {
  return processorMachine ? processorMachine->getComponent<TimedMachine>() : nullptr;
}

void SideRequestMover::awake() {
  canGetDragged = true;
  isFinished = false;
  minDeliveryDistance = 1.8f;
  processorMachine = engine::findWithTag(machineTag());
  target = processorMachine;
  if (isJuice) transform().setLocalEulerAngles({0, 0, 0});
  if (needsProcess && !isProcessed) {
    if (coffeeLabel) coffeeLabel->setActive(false);
    if (coffeeSmoke) coffeeSmoke->setActive(false);
  }
  HelpingHand = engine::findObject("HelpHand");
}

void SideRequestMover::start() {
  DirectDeliveryItem::start();
  // A ready item (popcorn laid by its machine, a soup bowl) may be served from where it lies.
  readyToServe = isProcessed;
  if (isIceCream()) putOnMachine();
}

void SideRequestMover::update() {
  if (!stations::anyPointerDown()) stations::setItemInHand(false);
  productId = originalReqId;

  // Carried from the dispenser, which raised the flag as it made it: it follows the finger
  // until it is let go, among the kitchen's items.
  const stations::CarryStyle fromStack{
      .offset = {-0.5f, 0.5f, -0.5f}, .setsHand = false, .clearsHand = false, .lifted = false};
  if (stations::carryStep(gameObject(), fromStack_, fromStack, canGetDragged && !comesMade(),
                          !isFinished && !comesMade()) == stations::CarryStep::LetGo) {
    canGetDragged = false;
    if (needsProcess) {
      putOnMachine();
    } else {
      deliverReady();
    }
    return;
  }

  // Made and waiting: a press on it starts the serving carry. While it is tested the machine's
  // collider is off, so the press finds the item and not the machine under it.
  if (isProcessed) {
    GameObject* parent = transform().parentObject();
    const bool lift = parent && !isPopCorn && !isSoup;
    if (lift) stations::setCollider(parent, false);
    DirectDeliveryItem::update();
    if (lift) stations::setCollider(parent, true);
  }

  // Raw in the hand: the machine shows when the cup is close enough to go on it.
  if (needsProcess && !isProcessed && !isProcessing && stations::itemInHand() && processorMachine) {
    myDistance = stations::distance(processorMachine.get(), &gameObject());
    stations::setTint(processorMachine.get(),
                      myDistance < minDeliveryDistance ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
  }
}

// A ready item from a cup dispenser goes to the customer within reach; one nobody takes goes
// back into its stack rather than staying where it was let go.
void SideRequestMover::deliverReady() {
  isFinished = true;
  SideRequestsControllerStatics::canDeliverSideRequest = false;
  if (stations::handOver(originalReqId) != stations::HandOver::Accepted) stations::addWaste(-1);
  engine::destroy(&gameObject());
}

void SideRequestMover::putOnMachine() {
  isFinished = true;
  GameObject* m = processorMachine.get();
  TimedMachine* tm = machine();
  const bool inReach = m && (isIceCream() || stations::distance(m, &gameObject()) < minDeliveryDistance);
  if (!tm || !tm->isEmpty || !inReach) {
    // Dropped away from a free machine: the cup goes back into its stack. A busy machine in
    // reach says so.
    if (m) stations::setTint(m, engine::Color::white());
    if (tm && !tm->isEmpty) stations::refuseInReach(m, gameObject(), minDeliveryDistance, "GameScene.InUse");
    stations::addWaste(-1);
    engine::destroy(&gameObject());
    return;
  }
  stations::setTint(m, engine::Color::white());
  if (HelpingHand) stations::setHandVisible(false);
  const bool attach = attachesToMachine();
  tm->Take(gameObject(), attach);
  if (attach) transform().setLocalPosition(placeOnMachine());
  startRoutine(processRawSideReq());
}

void SideRequestMover::setLook(size_t i) {
  if (i < beforeAfterMat.size() && beforeAfterMat[i]) stations::setSprite(&gameObject(), beforeAfterMat[i]);
}

engine::Routine SideRequestMover::processRawSideReq() {
  processFlag = true;
  isProcessed = false;
  isProcessing = true;
  if (isIceCream()) target = transform().parentObject();
  if (isFruitGlass()) {
    if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  }
  if (coffeeLabel && !isFruitGlass() && !comesMade()) coffeeLabel->setActive(true);
  // The machine keeps the time; the drink shows it filling up.
  TimedMachine* tm = machine();
  while (tm && tm->current.get() == &gameObject() && tm->progress() >= 0) {
    if (HelpingHand) stations::setHandVisible(false);
    if (coffeeLabel) stations::setUniformScale(coffeeLabel.get(), tm->progress() / 10);
    co_await engine::nextFrame();
    tm = machine();
  }
}

void SideRequestMover::onMachineDone() {
  if (isProcessed) return;
  isProcessed = true;
  isProcessing = false;
  gameObject().setTag("sideRequest");
  setLook(1);
  target = nullptr;
  if (HelpingHand) stations::machineStep();
  if (coffeeLabel) stations::setUniformScale(coffeeLabel.get(), 0.1f);
  if (coffeeSmoke && !isFruitGlass() && !comesMade()) coffeeSmoke->setActive(true);
  if (isFruitGlass()) {
    transform().setLocalScale({1, 1.7f, 1});
    transform().setLocalPosition(placeOnMachine());
    if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(true);
  }
}

void SideRequestMover::ResetThis() {
  gameObject().setTag("sideRequest");
  SideRequestsControllerStatics::canDeliverSideRequest = false;
  target = processorMachine;
  if (attachesToMachine() && transform().parentObject()) {
    transform().setLocalPosition(placeOnMachine());
  } else {
    transform().setPosition(initPos);
  }
}

void SideRequestMover::OnCorrectlyServed() {
  ItemHolder* holder = holderOf(gameObject());
  if (!holder && processorMachine) {
    for (const auto& c : processorMachine->components()) {
      if (auto* h = dynamic_cast<ItemHolder*>(c.get())) holder = h;
    }
  }
  if (holder) holder->itemServed(gameObject());
  if (processorMachine) stations::setTint(processorMachine.get(), engine::Color::white());
  SideRequestsControllerStatics::canDeliverSideRequest = false;
  engine::destroy(&gameObject(), 0.05f);
}
