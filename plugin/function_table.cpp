#include "plugin/function_table.h"

#include <array>

#include "clipboard/handler.h"
#include "functions/lines/get_line.h"
#include "functions/lines/set_operations.h"
#include "functions/lines/sort_lines.h"
#include "functions/lines/unique.h"
#include "functions/sumtext/sum_text.h"
#include "plugin/version.h"
#include "plugin/version_auto_update.h"
#include "spelling/handlers.h"
#include "xml/xml_function.h"

namespace plugin {

namespace {

constexpr uint32_t kFlagsNoArgsOk = 0xFF00;
constexpr uint32_t kFlags = 0xFF01;

// clang-format off
const std::array<FunctionRow, 20> kFunctions{{
    // table  host  min max  flags           handler
    {4250,    0,    0,  0,   kFlagsNoArgsOk, VersionHandler},
    {4251,    1,    1,  1,   kFlagsNoArgsOk, VersionHandler},
    {9002,   -1,    0,  0,   kFlagsNoArgsOk, VersionAutoUpdate},
    {5,      -1,    3,  3,   kFlags,         lines::LineSetOperation},
    {6,      -1,    3,  3,   kFlags,         lines::GetLine},
    {8,      -1,    3,  3,   kFlags,         lines::LineSetOperation},
    {9,      -1,    1,  2,   kFlags,         lines::SortLines},
    {10,     -1,    1,  1,   kFlags,         sumtext::CollectSumText},
    {11,     -1,    1,  2,   kFlags,         sumtext::StartSumRun},
    {12,     -1,    1,  1,   kFlags,         sumtext::FinishSumRun},
    {13,     -1,    0,  2,   kFlags,         lines::UniqueLines},
    {14,     -1,    0,  2,   kFlags,         lines::UniqueWords},
    {15,     -1,    3,  3,   kFlags,         xml::XmlFunction},
    {16,     -1,    3,  3,   kFlags,         lines::LineSetOperation},
    {4264,   -1,    2,  3,   kFlags,         spelling::HandleCheckSpelling},
    {4265,   -1,    2,  2,   kFlags,         spelling::HandleSetSpellingIgnoreList},
    {4266,   -1,    2,  2,   kFlags,         spelling::HandleLearnSpelling},
    {4267,   -1,    2,  2,   kFlags,         spelling::HandleUnlearnSpelling},
    {4268,   -1,    1,  1,   kFlags,         spelling::HandleGetSpellingLanguages},
    {4300,   -1,    1,  1,   kFlags,         clipboard::GetClipboardAsText},
}};

const std::array<StepRow, 3> kSteps{{
    {7265, "Set Spelling Ignore List",
     "<PluginStep><Parameter Type=\"target\" Label=\"Result (error)\" ShowInLine=\"true\"/>"
     "<Parameter Type=\"calc\" DataType=\"text\" ShowInline=\"true\" Label=\"Ignore words\" ID=\"1\"/>"
     "</PluginStep>",
     "|Sets the list of words that should be ignored. Returns an error code.", spelling::HandleSetSpellingIgnoreList},
    {7266, "Learn Spelling",
     "<PluginStep><Parameter Type=\"target\" Label=\"Result (error)\" ShowInLine=\"true\"/>"
     "<Parameter Type=\"calc\" DataType=\"text\" ShowInline=\"true\" Label=\"Word(s) to learn\" ID=\"1\"/>"
     "</PluginStep>",
     "|Adds a word or a list of words to the spell checker dictionary.", spelling::HandleLearnSpelling},
    {7267, "Unlearn Spelling",
     "<PluginStep><Parameter Type=\"target\" Label=\"Result (error)\" ShowInLine=\"true\"/>"
     "<Parameter Type=\"calc\" DataType=\"text\" ShowInline=\"true\" Label=\"Word(s) to forget\" ID=\"1\"/>"
     "</PluginStep>",
     "|Forget this word (or a list of words) in the spell checker dictionary.", spelling::HandleUnlearnSpelling},
}};

const std::array<int16_t, 20> kUnregistrationOrder{
    1, 0, 9002, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 4264, 4265, 4266, 4267, 4268, 4300};

struct TextRow {
    int32_t id;
    const char* text;
};

const TextRow kTexts[] = {
    {4250, "Zelvo_Version"},
    {4251, "Zelvo_Version( switches )"},
    {9002, "Zelvo_VersionAutoUpdate"},
    {5, "Zelvo_ANDText( switches ; text1 ; text2 )"},
    {6, "Zelvo_GetLine( switches ; whichLine ; theText )"},
    {8, "Zelvo_NOTText( switches ; text1 ; text2 )"},
    {9, "Zelvo_SortLines( switches ; theText )"},
    {10, "Zelvo_SumTextCalc( text )"},
    {11, "Zelvo_SumTextStart( separator ; sumTextInstanceID )"},
    {12, "Zelvo_SumTextResult( maxResult )"},
    {13, "Zelvo_UniqueLines( switches ; theText )"},
    {14, "Zelvo_UniqueWords( switches ; theText )"},
    {15, "Zelvo_XML( switches ; whichchild ; XMLText )"},
    {16, "Zelvo_XORText( switches ; text1 ; text2 )"},
    {4264, "Zelvo_CheckSpelling( switches ; text { ; languageID } )"},
    {4265, "Zelvo_SetSpellingIgnoreList( switches ; ignoreWordList )"},
    {4266, "Zelvo_LearnSpelling( switches ; wordToLearn )"},
    {4267, "Zelvo_UnlearnSpelling( switches ; wordToForget )"},
    {4268, "Zelvo_GetSpellingLanguages( switches )"},
    {4300, "Zelvo_GetClipboardAsText( switches )"},

    {14250, "Zelvo Version|Use this function to see which version of the plug-in is loaded."},
    {14251, "Zelvo Version|Use this function to see which version of the plug-in is loaded."},
    {19002, "Zelvo Version Auto Update|See which version of the plug-in is loaded. Returns 8 digit number formatted for FileMaker Server's AutoUpdate function."},
    {10005, "Zelvo AND Text|Returns all the lines that are both in text1 and text2."},
    {10006, "Zelvo Get Line GetLine|Returns the n-th line of theText. The end of a line is determined by a return character. All characters including the return character are returned."},
    {10008, "Zelvo NOT Text|Returns all lines in text1 that are NOT in text2."},
    {10009, "Zelvo Sort Lines|Returns all lines from theText sorted in alphabetical order. The direction of the sort is determined by the switches."},
    {10010, "Zelvo Sum Text Calc|Use this function to define a sumtextCalc help field in a related file."},
    {10011, "Zelvo Sum Text Start|Use this function to start the sumText calculation."},
    {10012, "Zelvo Sum Text Result|Use this function to stop the sumText calculation and get the result."},
    {10013, "Zelvo Unique Lines|Returns all the unique lines from theText. You can use this function in calculation field definitions or in script calculations."},
    {10014, "Zelvo Unique Words|Returns all unique words from theText. They are listed in order of appearance and separated by a return."},
    {10015, "Zelvo XML|Returns the requested parts from XMLData."},
    {10016, "Zelvo XOR Text|Returns all lines that are NOT both in text1 and text2."},
    {14264, "Zelvo Check Spelling|Returns the start position and length of the first word which is spelled wrong in the text."},
    {14265, "Zelvo Set Spelling Ignore List|Sets the list of words that should be ignored. Returns an error code."},
    {14266, "Zelvo Learn Spelling|Adds wordToLearn to the spell checker dictionary. Returns an error code."},
    {14267, "Zelvo Unlearn Spelling|Forgets wordToForget in the spell checker dictionary. Returns an error code."},
    {14268, "Zelvo Get Spelling Languages|Returns a list of all the supported spelling languages."},
    {14300, "Zelvo Get Clipboard As Text|Returns the text contents of the clipboard. Can also return copied FileMaker script(s) or script steps (fmxmlsnippets XML) as text."},
};
// clang-format on

}  // namespace

std::span<const FunctionRow> Functions() {
    return kFunctions;
}
std::span<const StepRow> Steps() {
    return kSteps;
}
std::span<const int16_t> UnregistrationOrder() {
    return kUnregistrationOrder;
}

const char* TableText(int32_t tableId) {
    for (const TextRow& row : kTexts)
        if (row.id == tableId)
            return row.text;
    return "";
}

Handler FindHandler(int16_t id) {
    for (const FunctionRow& row : kFunctions)
        if (HostId(row) == id)
            return row.handler;
    for (const StepRow& row : kSteps)
        if (row.id == id)
            return row.handler;
    return nullptr;
}

}  // namespace plugin
