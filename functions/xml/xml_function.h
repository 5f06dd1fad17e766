// Zelvo_XML( switches ; whichchild ; XMLText ): the content ("-getnode") or
// the attribute text ("-getattributes") of the element a path names.
#pragma once

#include "plugin/handler.h"

namespace xml {

fmx_errcode HandleXml(const plugin::FunctionCall& call);

}  // namespace xml
