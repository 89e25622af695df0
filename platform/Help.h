// Help topics, as the system's help viewer shows them: a topic of a help file
// by its context number. Every request is logged through the hook; a window
// session's handler shows it, else (headless) it is one line
// "HELP|<file>|<context>" on standard error.
#pragma once

#include <QString>
#include <functional>

namespace platform {

enum class HelpCommand { Context, ContextPopup, TrainingCard };

using HelpHandler = std::function<void(const QString& helpFile, int context, HelpCommand command)>;
using HelpLogHook = std::function<void(const QString& line)>;

// Each returns the previous one.
HelpHandler SetHelpHandler(HelpHandler handler);
HelpLogHook SetHelpLogHook(HelpLogHook hook);

void ShowHelpTopic(const QString& helpFile, int context, HelpCommand command = HelpCommand::Context);

}  // namespace platform
