// FM_DataVect_* and FM_RowVect_*: a call's parameters, and the rows of a
// query.  A position past the last item is a failure (code 2) and gives
// null.  PushBack stores a copy; PopBack hands the last value over to the
// caller, who deletes it with FM_Data_Delete (null when empty).
#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/internal.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

namespace {

const FMData& item(const FMDataVect* v, uint32_t position) {
    const auto& items = need(v).items;
    if (position >= items.size() || !items[position]) {
        throw emu::detail::HostFailure();
    }
    return *items[position];
}

// Reads the item as the value's own accessor does (data.cpp).
template <class R, class Accessor>
R itemAs(Op op, const FMDataVect* v, uint32_t position, fmx_err* e, Accessor accessor) {
    return call<R>(op, e, [&] { return accessor(item(v, position)); });
}

}  // namespace

FMDataVect* FM_DataVect_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMDataVect>(Op::FM_DataVect_Constructor1, e);
}

void FM_DataVect_Delete(FMDataVect* v, fmx_err* e) {
    emu::detail::destroy(Op::FM_DataVect_Delete, e, v);
}

uint32_t FM_DataVect_Size(const FMDataVect* v, fmx_err* e) {
    return call<uint32_t>(Op::FM_DataVect_Size, e,
                          [&] { return static_cast<uint32_t>(need(v).items.size()); });
}

void FM_DataVect_Clear(FMDataVect* v, fmx_err* e) {
    call<void>(Op::FM_DataVect_Clear, e, [&] { need(v).items.clear(); });
}

bool FM_DataVect_IsEmpty(const FMDataVect* v, fmx_err* e) {
    return call<bool>(Op::FM_DataVect_IsEmpty, e, [&] { return need(v).items.empty(); });
}

void FM_DataVect_PushBack(FMDataVect* v, const FMData* data, fmx_err* e) {
    call<void>(Op::FM_DataVect_PushBack, e, [&] {
        auto& items = need(v).items;
        items.push_back(std::make_unique<FMData>(need(data)));
    });
}

FMData* FM_DataVect_PopBack(FMDataVect* v, fmx_err* e) {
    return call<FMData*>(Op::FM_DataVect_PopBack, e, [&]() -> FMData* {
        auto& items = need(v).items;
        if (items.empty()) {
            return nullptr;
        }
        FMData* last = items.back().release();
        items.pop_back();
        emu::detail::addLiveObject();  // the caller's now
        return last;
    });
}

const FMData* FM_DataVect_At(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMData*>(Op::FM_DataVect_At, e, [&] { return &item(v, position); });
}

const FMText* FM_DataVect_AtAsText(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMText*>(Op::FM_DataVect_AtAsText, e,
                               [&] { return &item(v, position).text; });
}

const FMFixPt* FM_DataVect_AtAsNumber(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMFixPt*>(Op::FM_DataVect_AtAsNumber, e,
                                [&] { return &emu::numberForm(item(v, position)); });
}

const FMDateTime* FM_DataVect_AtAsDate(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<const FMDateTime*>(Op::FM_DataVect_AtAsDate, v, position, e, emu::detail::dateOf);
}

const FMDateTime* FM_DataVect_AtAsTime(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<const FMDateTime*>(Op::FM_DataVect_AtAsTime, v, position, e, emu::detail::timeOf);
}

const FMDateTime* FM_DataVect_AtAsTimeStamp(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<const FMDateTime*>(Op::FM_DataVect_AtAsTimeStamp, v, position, e,
                                     emu::detail::timeStampOf);
}

bool FM_DataVect_AtAsBoolean(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return itemAs<bool>(Op::FM_DataVect_AtAsBoolean, v, position, e, emu::detail::booleanOf);
}

const FMBinaryData* FM_DataVect_AtAsBinaryData(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMBinaryData*>(Op::FM_DataVect_AtAsBinaryData, e,
                                     [&] { return &item(v, position).binary; });
}

FMRowVect* FM_RowVect_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMRowVect>(Op::FM_RowVect_Constructor1, e);
}

void FM_RowVect_Delete(FMRowVect* r, fmx_err* e) {
    emu::detail::destroy(Op::FM_RowVect_Delete, e, r);
}

uint32_t FM_RowVect_Size(const FMRowVect* r, fmx_err* e) {
    return call<uint32_t>(Op::FM_RowVect_Size, e,
                          [&] { return static_cast<uint32_t>(need(r).rows.size()); });
}

bool FM_RowVect_IsEmpty(const FMRowVect* r, fmx_err* e) {
    return call<bool>(Op::FM_RowVect_IsEmpty, e, [&] { return need(r).rows.empty(); });
}

const FMDataVect* FM_RowVect_At(const FMRowVect* r, uint32_t position, fmx_err* e) {
    return call<const FMDataVect*>(Op::FM_RowVect_At, e, [&] {
        const auto& rows = need(r).rows;
        if (position >= rows.size() || !rows[position]) {
            throw emu::detail::HostFailure();
        }
        return rows[position].get();
    });
}
