#pragma once
// The share sheet seam: a subject, a text and a link, and a completion with the result and the
// app the player chose. Desktop backend: copies the text and the link to the clipboard. Test
// backend: records each share and completes as scripted. Headless runs use the test backend.
//
// Another platform's backend (the web's share sheet, a phone's) derives from ShareSheet and is
// put in place once at start with installShareSheet. Its completion runs on the main thread
// (post it, as the desktop's does), exactly once per share: Shared with the app chosen, or
// NotShared when the player closed the sheet or it failed. A backend that falls back to the
// clipboard reports Shared with the app kClipboardApp, so the bar tells the player to paste it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class ShareResult { Unknown, Shared, NotShared };
inline constexpr const char* kClipboardApp = "Clipboard";
const char* shareResultName(ShareResult r);

struct ShareContent {
  std::string subject, text, link;
};

using ShareDone = std::function<void(ShareResult result, const std::string& targetApp)>;

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(const ShareContent& content, ShareDone done) = 0;
};

class ClipboardShareSheet : public ShareSheet {
 public:
  void share(const ShareContent& content, ShareDone done) override;
  // What lands on the clipboard: the text, then the link on its own line.
  static std::string clipboardText(const ShareContent& content);
};

class TestShareSheet : public ShareSheet {
 public:
  ShareResult result = ShareResult::Shared;
  std::string targetApp = "Messages";
  std::vector<ShareContent> shared;
  void share(const ShareContent& content, ShareDone done) override;
};

ShareSheet& shareSheet();
void installShareSheet(std::shared_ptr<ShareSheet> sheet);
void resetShareSheet();

// Opens a web or store link outside the game. Only http, https and market links are opened;
// anything else is refused (false). Headless runs only record the link.
bool openUrl(const std::string& url);
// Replaces what openUrl does with the link once it passed the check (tests); empty: the default.
void setUrlOpener(std::function<void(const std::string&)> opener);

}  // namespace platform
