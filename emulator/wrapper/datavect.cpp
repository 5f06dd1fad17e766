// FM_DataVect_* and FM_RowVect_*: a call's parameters, and the rows of a
// query.  A position past the last item is a failure (code 2) and gives
// null.  PushBack stores a copy; PopBack hands the last value over to the
// caller, who deletes it with FM_Data_Delete (null when empty).
#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/internal.h"

using emu::detail::call;
using emu::detail::Need;
using emu::detail::Op;

namespace {

const FMData& Item(const FMDataVect* v, uint32_t position) {
    const auto& items = Need(v).items;
    if (position >= items.size() || !items[position]) {
        throw emu::detail::HostFailure();
    }
    return *items[position];
}

// Reads the item as the value's own accessor does (data.cpp).
template <class R, class Accessor>
R itemAs(Op op, const FMDataVect* v, uint32_t position, fmx_err* e, Accessor accessor) {
    return call<R>(op, e, [&] { return accessor(Item(v, position)); });
}

}  // namespace

FMDataVect* FM_DataVect_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMDataVect>(Op::FM_DataVect_Constructor1, e);
}

void FM_DataVect_Delete(FMDataVect* v, fmx_err* e) {
    emu::detail::Destroy(Op::FM_DataVect_Delete, e, v);
}

uint32_t FM_DataVect_Size(const FMDataVect* v, fmx_err* e) {
    return call<uint32_t>(Op::FM_DataVect_Size, e,
                          [&] { return static_cast<uint32_t>(Need(v).items.size()); });
}

void FM_DataVect_Clear(FMDataVect* v, fmx_err* e) {
    call<void>(Op::FM_DataVect_Clear, e, [&] { Need(v).items.clear(); });
}

bool FM_DataVect_IsEmpty(const FMDataVect* v, fmx_err* e) {
    return call<bool>(Op::FM_DataVect_IsEmpty, e, [&] { return Need(v).items.empty(); });
}

void FM_DataVect_PushBack(FMDataVect* v, const FMData* data, fmx_err* e) {
    call<void>(Op::FM_DataVect_PushBack, e, [&] {
        auto& items = Need(v).items;
        items.push_back(std::make_unique<FMData>(Need(data)));
    });
}

FMData* FM_DataVect_PopBack(FMDataVect* v, fmx_err* e) {
    return call<FMData*>(Op::FM_DataVect_PopBack, e, [&]() -> FMData* {
        auto& items = Need(v).items;
        if (items.empty()) {
            return nullptr;
        }
        FMData* last = items.back().release();
        items.pop_back();
        emu::detail::AddLiveObject();  // the caller's now
        return last;
    });
}

const FMData* FM_DataVect_At(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMData*>(Op::FM_DataVect_At, e, [&] { return &Item(v, position); });
}

const FMText* FM_DataVect_AtAsText(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMText*>(Op::FM_DataVect_AtAsText, e,
                               [&] { return &Item(v, position).text; });
}

const FMFixPt* FM_DataVect_AtAsNumber(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMFixPt*>(Op::FM_DataVect_AtAsNumber, e,
                                [&] { return &emu::NumberForm(Item(v, position)); });
}

const FMDateTime* FM_DataVect_AtAsDate(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<const FMDateTime*>(Op::FM_DataVect_AtAsDate, v, position, e, emu::detail::DateOf);
}

const FMDateTime* FM_DataVect_AtAsTime(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<const FMDateTime*>(Op::FM_DataVect_AtAsTime, v, position, e, emu::detail::TimeOf);
}

const FMDateTime* FM_DataVect_AtAsTimeStamp(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<const FMDateTime*>(Op::FM_DataVect_AtAsTimeStamp, v, position, e,
                                     emu::detail::TimeStampOf);
}

bool FM_DataVect_AtAsBoolean(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<bool>(Op::FM_DataVect_AtAsBoolean, v, position, e, emu::detail::BooleanOf);
}

const FMBinaryData* FM_DataVect_AtAsBinaryData(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMBinaryData*>(Op::FM_DataVect_AtAsBinaryData, e,
                                     [&] { return &Item(v, position).binary; });
}

FMRowVect* FM_RowVect_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMRowVect>(Op::FM_RowVect_Constructor1, e);
}

void FM_RowVect_Delete(FMRowVect* r, fmx_err* e) {
    emu::detail::Destroy(Op::FM_RowVect_Delete, e, r);
}

uint32_t FM_RowVect_Size(const FMRowVect* r, fmx_err* e) {
    return call<uint32_t>(Op::FM_RowVect_Size, e,
                          [&] { return static_cast<uint32_t>(Need(r).rows.size()); });
}

bool FM_RowVect_IsEmpty(const FMRowVect* r, fmx_err* e) {
    return call<bool>(Op::FM_RowVect_IsEmpty, e, [&] { return Need(r).rows.empty(); });
}

const FMDataVect* FM_RowVect_At(const FMRowVect* r, uint32_t position, fmx_err* e) {
    return call<const FMDataVect*>(Op::FM_RowVect_At, e, [&] {
        const auto& rows = Need(r).rows;
        if (position >= rows.size() || !rows[position]) {
            throw emu::detail::HostFailure();
        }
        return rows[position].get();
    });
}
