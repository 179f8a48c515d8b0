#pragma once
// What the level controller asks of the tutorial hand, which lives in a folder above it: which
// tutorial runs, and starting one. The hand implements it; the level finds it on "HelpHand".

#include <string>

class TutorialGuide {
 public:
  virtual ~TutorialGuide() = default;
  // The tutorial under way ("vegBurger", ...); empty before one starts.
  virtual const std::string& tutorialItem() const = 0;
  // Names the tutorial under way and shows the first step of the hand's tutorial of that name.
  virtual void beginTutorial(const std::string& itemName, const std::string& method) = 0;
  // As the level is set up: closes the dispensers of a tutorial that opens them one step at a
  // time.
  virtual void setUpTutorial(const std::string& method) = 0;
};
