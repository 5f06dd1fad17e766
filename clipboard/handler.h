// Zelvo_GetClipboardAsText( switches ): the clipboard's content as a text.
#pragma once

#include "plugin/handler.h"

namespace clipboard {

// Always answers 0 to the host; problems come back as error results.
fmx_errcode HandleGetClipboardAsText(const plugin::FunctionCall& call);

}  // namespace clipboard
