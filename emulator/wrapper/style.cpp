// FM_Color_* and FM_CharacterStyle_*: colours of 8-bit channels (a new
// colour is opaque black) and character styles whose traits are each
// enabled or not.  A new style has every trait disabled; setting a trait
// enables it.  Faces are bits: EnableFace / DisableFace turn the given face
// bits on or off as enabled traits, SetFace enables every face bit with the
// given values.
#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"

using emu::detail::call;
using emu::detail::Need;
using emu::detail::Op;

namespace {

// Fifteen bits, 0x0001 up to 0x4000; bit 0x8000 lies outside. SetFace stores this as faceMask, so
// afterwards a zero bit in face means "off" and not "left open".
constexpr uint16_t kAllFaces = 0x7FFF;  // every face bit the host names

// The colour getters run through here. Need(c) is evaluated inside the lambda, so anything it
// raises is raised within call, which holds the operation and the error slot. The cast fixes the
// result to R whatever type pick yields.
template <class R, class F>
R colorGet(Op op, const FMColor* c, fmx_err* e, F pick) {
    return call<R>(op, e, [&] { return static_cast<R>(pick(Need(c))); });
}

// Write counterpart of colorGet: apply gets a reference to the caller's own colour, so a setter
// changes that object in place and not a copy.
template <class F>
void ColorSet(Op op, FMColor* c, fmx_err* e, F apply) {
    call<void>(op, e, [&] { apply(Need(c)); });
}

// Gives apply a mutable style. GetFontInformation uses it as well, although it only reads the
// style, because its results leave through pointers.
template <class F>
void StyleDo(Op op, FMCharacterStyle* s, fmx_err* e, F apply) {
    call<void>(op, e, [&] { apply(Need(s)); });
}

// Getters built on this read the stored trait or flag as it is; none of them checks first whether
// the trait is enabled.
template <class R, class F>
R styleGet(Op op, const FMCharacterStyle* s, fmx_err* e, F pick) {
    return call<R>(op, e, [&] { return static_cast<R>(pick(Need(s))); });
}

// 257 is 0x101, so the product is the channel shifted up by eight bits plus the channel itself:
// 0x80 gives 128 * 257 = 32896, which is 0x8080. The largest input still fits 16 bits, so the cast
// loses nothing.
uint16_t Upsample(uint8_t channel) {
    return static_cast<uint16_t>(channel * 257);
}

// Replaces the old face bits instead of adding to them. With face 0 the mask is still full, which
// is how a style says "plain" as opposed to "no opinion on faces".
void SetFace(FMCharacterStyle& s, uint16_t face) {
    s.face = face;
    s.faceMask = kAllFaces;
}

}  // namespace

FMColor* FM_Color_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMColor>(Op::FM_Color_Constructor1, e);
}

FMColor* FM_Color_Constructor2(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha,
                               fmx_err* e) {
    return emu::detail::construct<FMColor>(Op::FM_Color_Constructor2, e,
                                           FMColor{red, green, blue, alpha});
}

// The source is read inside the lambda, when constructWith calls it, and not while the arguments
// are being prepared. The new colour is a copy and keeps no tie to the source.
FMColor* FM_Color_Constructor3(const FMColor* color, fmx_err* e) {
    return emu::detail::constructWith<FMColor>(Op::FM_Color_Constructor3, e,
                                               [&] { return Need(color); });
}

// Only the named channel changes; the other three keep their values. The same holds for the three
// setters below.
void FM_Color_SetRed(FMColor* c, uint8_t v, fmx_err* e) {
    ColorSet(Op::FM_Color_SetRed, c, e, [&](FMColor& x) { x.red = v; });
}
void FM_Color_SetGreen(FMColor* c, uint8_t v, fmx_err* e) {
    ColorSet(Op::FM_Color_SetGreen, c, e, [&](FMColor& x) { x.green = v; });
}
void FM_Color_SetBlue(FMColor* c, uint8_t v, fmx_err* e) {
    ColorSet(Op::FM_Color_SetBlue, c, e, [&](FMColor& x) { x.blue = v; });
}
void FM_Color_SetAlpha(FMColor* c, uint8_t v, fmx_err* e) {
    ColorSet(Op::FM_Color_SetAlpha, c, e, [&](FMColor& x) { x.alpha = v; });
}
uint8_t FM_Color_GetRed(const FMColor* c, fmx_err* e) {
    return colorGet<uint8_t>(Op::FM_Color_GetRed, c, e, [](const FMColor& x) { return x.red; });
}
uint8_t FM_Color_GetGreen(const FMColor* c, fmx_err* e) {
    return colorGet<uint8_t>(Op::FM_Color_GetGreen, c, e, [](const FMColor& x) { return x.green; });
}
uint8_t FM_Color_GetBlue(const FMColor* c, fmx_err* e) {
    return colorGet<uint8_t>(Op::FM_Color_GetBlue, c, e, [](const FMColor& x) { return x.blue; });
}
uint8_t FM_Color_GetAlpha(const FMColor* c, fmx_err* e) {
    return colorGet<uint8_t>(Op::FM_Color_GetAlpha, c, e, [](const FMColor& x) { return x.alpha; });
}
// A channel's 16-bit form: 0xAB becomes 0xABAB, so 255 is 65535.
uint16_t FM_Color_GetRedUpsample(const FMColor* c, fmx_err* e) {
    return colorGet<uint16_t>(Op::FM_Color_GetRedUpsample, c, e,
                              [](const FMColor& x) { return Upsample(x.red); });
}
uint16_t FM_Color_GetGreenUpsample(const FMColor* c, fmx_err* e) {
    return colorGet<uint16_t>(Op::FM_Color_GetGreenUpsample, c, e,
                              [](const FMColor& x) { return Upsample(x.green); });
}
uint16_t FM_Color_GetBlueUpsample(const FMColor* c, fmx_err* e) {
    return colorGet<uint16_t>(Op::FM_Color_GetBlueUpsample, c, e,
                              [](const FMColor& x) { return Upsample(x.blue); });
}
uint16_t FM_Color_GetAlphaUpsample(const FMColor* c, fmx_err* e) {
    return colorGet<uint16_t>(Op::FM_Color_GetAlphaUpsample, c, e,
                              [](const FMColor& x) { return Upsample(x.alpha); });
}

// Copies all of the right-hand colour into the existing object and returns the left-hand pointer
// itself, so no new object arises for the caller to delete. Assigning a colour to itself leaves it
// as it was.
FMColor* FM_Color_operatorAS(FMColor* c, const FMColor* rhs, fmx_err* e) {
    return call<FMColor*>(Op::FM_Color_operatorAS, e, [&] {
        Need(c) = Need(rhs);
        return c;
    });
}

bool FM_Color_operatorEQ(const FMColor* c, const FMColor* rhs, fmx_err* e) {
    return call<bool>(Op::FM_Color_operatorEQ, e, [&] { return Need(c) == Need(rhs); });
}

// Negates the equality used by FM_Color_operatorEQ, so the two answers cannot drift apart if the
// comparison changes.
bool FM_Color_operatorNE(const FMColor* c, const FMColor* rhs, fmx_err* e) {
    return call<bool>(Op::FM_Color_operatorNE, e, [&] { return !(Need(c) == Need(rhs)); });
}

// The host's own constants: never deleted, not counted.
const FMColor* FM_Color_White(void) {
    // A function-local static is initialised once, on the first call, and keeps its address, so
    // callers may hold the pointer for the rest of the program's run.
    static const FMColor white{255, 255, 255, 255};
    return &white;
}

const FMColor* FM_Color_Black(void) {
    static const FMColor black{0, 0, 0, 255};
    return &black;
}

void FM_Color_Delete(FMColor* c, fmx_err* e) {
    emu::detail::Destroy(Op::FM_Color_Delete, e, c);
}

FMCharacterStyle* FM_CharacterStyle_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMCharacterStyle>(Op::FM_CharacterStyle_Constructor1, e);
}

// Font, faces, size and colour all enabled.
FMCharacterStyle* FM_CharacterStyle_Constructor2(uint16_t font, uint16_t face, uint16_t size,
                                                 const FMColor* color, fmx_err* e) {
    // The style is put together as a local value and handed over only when complete. An exception
    // on the way, for example while the colour is read, leaves no half-filled style behind.
    return emu::detail::constructWith<FMCharacterStyle>(Op::FM_CharacterStyle_Constructor2, e, [&] {
        FMCharacterStyle s;
        s.font = font;
        s.size = size;
        // The colour is copied by value, so the caller may change or delete its own colour
        // afterwards.
        s.color = Need(color);
        // Face 0 is a real choice here: the mask becomes full, and IsFaceEnabled with 0 then
        // answers true.
        SetFace(s, face);
        s.fontOn = s.sizeOn = s.colorOn = true;
        return s;
    });
}

// Copies the enabled flags and the face mask together with the values, so a disabled trait stays
// disabled in the copy.
FMCharacterStyle* FM_CharacterStyle_Constructor3(const FMCharacterStyle* style, fmx_err* e) {
    return emu::detail::constructWith<FMCharacterStyle>(Op::FM_CharacterStyle_Constructor3, e,
                                                        [&] { return Need(style); });
}

// Raises the flag without touching the font number, so whatever number is stored takes effect.
// After SetFont with 5, DisableFont and EnableFont, the font is 5 again.
void FM_CharacterStyle_EnableFont(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_EnableFont, s, e, [](FMCharacterStyle& x) { x.fontOn = true; });
}
// Bits add up over calls: 0x0100 and then 0x0200 on a new style leave mask and face both at
// 0x0300. Passing 0 changes nothing, so plain text has to be asked for through SetFace.
void FM_CharacterStyle_EnableFace(FMCharacterStyle* s, uint16_t face, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_EnableFace, s, e, [&](FMCharacterStyle& x) {
        x.faceMask |= face;
        x.face |= face;
    });
}
void FM_CharacterStyle_EnableSize(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_EnableSize, s, e, [](FMCharacterStyle& x) { x.sizeOn = true; });
}
void FM_CharacterStyle_EnableColor(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_EnableColor, s, e, [](FMCharacterStyle& x) { x.colorOn = true; });
}
// Lowers only the flag; the number stays stored and GetFont still returns it.
void FM_CharacterStyle_DisableFont(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_DisableFont, s, e, [](FMCharacterStyle& x) { x.fontOn = false; });
}
// Bits leave both mask and face, so a disabled bit does not linger as "on". From mask 0x7FFF and
// face 0x0300, disabling 0x0100 leaves mask 0x7EFF and face 0x0200.
void FM_CharacterStyle_DisableFace(FMCharacterStyle* s, uint16_t face, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_DisableFace, s, e, [&](FMCharacterStyle& x) {
        // The ~ operator works on a promoted int and sets the high bits too; the cast brings the
        // result back to 16 bits.
        x.faceMask &= static_cast<uint16_t>(~face);
        x.face &= static_cast<uint16_t>(~face);
    });
}
// A zero mask differs from plain: IsFaceEnabled with 0 answers false after this call, but true
// after SetFace with 0.
void FM_CharacterStyle_DisableAllFaces(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_DisableAllFaces, s, e, [](FMCharacterStyle& x) {
        x.faceMask = 0;
        x.face = 0;
    });
}
void FM_CharacterStyle_DisableSize(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_DisableSize, s, e, [](FMCharacterStyle& x) { x.sizeOn = false; });
}
void FM_CharacterStyle_DisableColor(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_DisableColor, s, e,
            [](FMCharacterStyle& x) { x.colorOn = false; });
}
// Assigns a fresh style, so the stored values go as well. Unlike after DisableFont, a later
// EnableFont does not bring the earlier font back.
void FM_CharacterStyle_DisableAll(FMCharacterStyle* s, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_DisableAll, s, e,
            [](FMCharacterStyle& x) { x = FMCharacterStyle{}; });
}

// Judges by the three flags and the face mask alone; values left over from disabled traits do not
// count.
bool FM_CharacterStyle_IsAllDisabled(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<bool>(Op::FM_CharacterStyle_IsAllDisabled, s, e, [](const FMCharacterStyle& x) {
        return !x.fontOn && !x.sizeOn && !x.colorOn && x.faceMask == 0;
    });
}
bool FM_CharacterStyle_IsFontEnabled(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<bool>(Op::FM_CharacterStyle_IsFontEnabled, s, e,
                          [](const FMCharacterStyle& x) { return x.fontOn; });
}
// Every given face bit is enabled and on (plain, 0: no face bit is on).
bool FM_CharacterStyle_IsFaceEnabled(const FMCharacterStyle* s, uint16_t face, fmx_err* e) {
    return styleGet<bool>(Op::FM_CharacterStyle_IsFaceEnabled, s, e,
                          [&](const FMCharacterStyle& x) {
                              // Zero needs its own case: the mask test below would reduce to 0 ==
                              // 0 and answer true for every style, even one with no face bit
                              // enabled.
                              if (face == 0) {
                                  return x.faceMask != 0 && x.face == 0;
                              }
                              // All the asked bits must pass both tests. With mask 0x7FFF and face
                              // 0x0100, asking for 0x0300 passes the first test but fails the
                              // second, since 0x0200 is enabled as off.
                              return (x.faceMask & face) == face && (x.face & face) == face;
                          });
}
// Looks at the mask only, so a style set to plain counts as having faces enabled although no bit
// is on.
bool FM_CharacterStyle_IsAnyFaceEnabled(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<bool>(Op::FM_CharacterStyle_IsAnyFaceEnabled, s, e,
                          [](const FMCharacterStyle& x) { return x.faceMask != 0; });
}
bool FM_CharacterStyle_IsSizeEnabled(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<bool>(Op::FM_CharacterStyle_IsSizeEnabled, s, e,
                          [](const FMCharacterStyle& x) { return x.sizeOn; });
}
bool FM_CharacterStyle_IsColorEnabled(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<bool>(Op::FM_CharacterStyle_IsColorEnabled, s, e,
                          [](const FMCharacterStyle& x) { return x.colorOn; });
}

// Sets and enables font, size and faces in one step; the colour and its flag stay as they were.
void FM_CharacterStyle_SetFontInformation(FMCharacterStyle* s, uint16_t font, uint16_t face,
                                          uint16_t size, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_SetFontInformation, s, e, [&](FMCharacterStyle& x) {
        x.font = font;
        x.size = size;
        x.fontOn = x.sizeOn = true;
        SetFace(x, face);
    });
}

void FM_CharacterStyle_GetFontInformation(FMCharacterStyle* s, uint16_t* font, uint16_t* face,
                                          uint16_t* size, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_GetFontInformation, s, e, [&](FMCharacterStyle& x) {
        Need(font) = x.font;
        Need(face) = x.face;
        Need(size) = x.size;
    });
}

void FM_CharacterStyle_SetFont(FMCharacterStyle* s, uint16_t font, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_SetFont, s, e, [&](FMCharacterStyle& x) {
        x.font = font;
        x.fontOn = true;
    });
}
void FM_CharacterStyle_SetFace(FMCharacterStyle* s, uint16_t face, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_SetFace, s, e, [&](FMCharacterStyle& x) { SetFace(x, face); });
}
void FM_CharacterStyle_SetSize(FMCharacterStyle* s, uint16_t size, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_SetSize, s, e, [&](FMCharacterStyle& x) {
        x.size = size;
        x.sizeOn = true;
    });
}
// The number alone does not show whether the font applies; IsFontEnabled tells that. GetFace and
// GetSize work the same way.
uint16_t FM_CharacterStyle_GetFont(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<uint16_t>(Op::FM_CharacterStyle_GetFont, s, e,
                              [](const FMCharacterStyle& x) { return x.font; });
}
uint16_t FM_CharacterStyle_GetFace(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<uint16_t>(Op::FM_CharacterStyle_GetFace, s, e,
                              [](const FMCharacterStyle& x) { return x.face; });
}
uint16_t FM_CharacterStyle_GetSize(const FMCharacterStyle* s, fmx_err* e) {
    return styleGet<uint16_t>(Op::FM_CharacterStyle_GetSize, s, e,
                              [](const FMCharacterStyle& x) { return x.size; });
}

void FM_CharacterStyle_SetColor(FMCharacterStyle* s, const FMColor* color, fmx_err* e) {
    StyleDo(Op::FM_CharacterStyle_SetColor, s, e, [&](FMCharacterStyle& x) {
        // The copy comes before the flag, so if reading the colour throws, the trait is not
        // enabled with an old value.
        x.color = Need(color);
        x.colorOn = true;
    });
}

// Returns the address of the colour inside the style, not a copy. It is valid only while the style
// lives, shows later SetColor calls, and must not be passed to FM_Color_Delete.
const FMColor* FM_CharacterStyle_GetColor(const FMCharacterStyle* s, fmx_err* e) {
    return call<const FMColor*>(Op::FM_CharacterStyle_GetColor, e, [&] { return &Need(s).color; });
}

// Overwrites every trait, flag and mask of the left-hand style; it does not merge the two. The
// returned pointer is the left-hand one.
FMCharacterStyle* FM_CharacterStyle_operatorAS(FMCharacterStyle* s, const FMCharacterStyle* rhs,
                                               fmx_err* e) {
    return call<FMCharacterStyle*>(Op::FM_CharacterStyle_operatorAS, e, [&] {
        Need(s) = Need(rhs);
        return s;
    });
}

bool FM_CharacterStyle_operatorEQ(const FMCharacterStyle* s, const FMCharacterStyle* rhs,
                                  fmx_err* e) {
    return call<bool>(Op::FM_CharacterStyle_operatorEQ, e, [&] { return Need(s) == Need(rhs); });
}

bool FM_CharacterStyle_operatorNE(const FMCharacterStyle* s, const FMCharacterStyle* rhs,
                                  fmx_err* e) {
    return call<bool>(Op::FM_CharacterStyle_operatorNE, e, [&] { return !(Need(s) == Need(rhs)); });
}

void FM_CharacterStyle_Delete(FMCharacterStyle* s, fmx_err* e) {
    emu::detail::Destroy(Op::FM_CharacterStyle_Delete, e, s);
}
