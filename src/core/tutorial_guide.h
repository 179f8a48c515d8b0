#pragma once
// What the level controller asks of the tutorial hand, which lives in a folder above it: which
// tutorial runs, and starting one. The hand implements it; the level finds it on "HelpHand".

#include <string>

class TutorialGuide {
 public:
  virtual ~TutorialGuide() = default;
  // The tutorial under way ("vegBurger", ...); empty before one starts.
  virtual const std::string& tutorialItem() const = 0;
  // Shows the hand, names the tutorial and calls its tutorial method by name.
  virtual void beginTutorial(const std::string& itemName, const std::string& method) = 0;
};
