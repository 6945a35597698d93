/*
 * Keeps one installed prompt per thread. PromptOverride saves and restores the previous one, so
 * overrides nest; without any, a per-thread WidgetPrompt answers.
 */
#include "Prompt.h"

#include "WidgetPrompt.h"

namespace kovaconf::widgets {

namespace {

thread_local Prompt* installedPrompt = nullptr;

} // namespace

Prompt& currentPrompt() {
    if (installedPrompt != nullptr)
        return *installedPrompt;
    thread_local WidgetPrompt widgetPrompt;
    return widgetPrompt;
}

PromptOverride::PromptOverride(Prompt& prompt)
    : m_previous(installedPrompt) {
    installedPrompt = &prompt;
}

PromptOverride::~PromptOverride() {
    installedPrompt = m_previous;
}

} // namespace kovaconf::widgets
