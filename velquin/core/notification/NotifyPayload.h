#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "notification/CNotificationCenter.h"

// Typed payloads of the notification centre. A code that carries a record
// has one specialisation of NotifyPayload naming the record of each slot
// (Data travels as the UINT_PTR, Value as the INT_PTR); a slot that carries
// a number, or nothing, is NotifyNumberSlot. Senders and readers both go
// through SendRecord/ReadRecord (or ReadData/ReadValue for codes with a record
// in both slots), so they cannot disagree on what a slot holds. The
// specialisations live beside the records (see the *Payloads.h headers); a
// code without one does not compile with these functions.
struct NotifyNumberSlot {};

template <NotifyCode C>
struct NotifyPayload;  // specialised per code that carries a record

// Declares what code `C` carries: `DataRecord` in the data slot and
// `ValueRecord` in the value slot (NotifyNumberSlot for a number).
#define VQ_NOTIFY_PAYLOAD(C, DataRecord, ValueRecord) \
    template <>                                       \
    struct NotifyPayload<NotifyCode::C> {             \
        using Data = DataRecord;                      \
        using Value = ValueRecord;                    \
    }

// Declares a code whose data record the receivers fill in for the sender
// (each appends what it shows to a list, say): readers get it writable.
template <NotifyCode C>
struct NotifyFilledByReceivers : std::false_type {};
#define VQ_NOTIFY_FILLED_PAYLOAD(C, DataRecord)            \
    VQ_NOTIFY_PAYLOAD(C, DataRecord, NotifyNumberSlot);    \
    template <>                                            \
    struct NotifyFilledByReceivers<NotifyCode::C> : std::true_type {}

namespace notifypayload {

template <NotifyCode C>
using DataOf = typename NotifyPayload<C>::Data;
template <NotifyCode C>
using ValueOf = typename NotifyPayload<C>::Value;
template <NotifyCode C>
constexpr bool kRecordInData = !std::is_same<DataOf<C>, NotifyNumberSlot>::value;
template <NotifyCode C>
constexpr bool kRecordInValue = !std::is_same<ValueOf<C>, NotifyNumberSlot>::value;
// The record of a code that carries exactly one.
template <NotifyCode C>
using RecordOf = typename std::conditional<kRecordInData<C>, DataOf<C>, ValueOf<C>>::type;

template <NotifyCode C>
constexpr void CheckOneRecord() {
    static_assert(kRecordInData<C> != kRecordInValue<C>, "this code carries a record in both slots or in none");
}

}  // namespace notifypayload

// A record the host hands over by address in an integer argument (null: none).
template <class T>
const T* HostRecord(INT_PTR address) {
    return reinterpret_cast<const T*>(address);
}
template <class T>
const T* HostRecord(UINT_PTR address) {
    return reinterpret_cast<const T*>(address);
}

namespace notifypayload {

// The data and value of `C` with `record` in its record slot and `number` in
// the other.
struct Slots {
    UINT_PTR data;
    INT_PTR value;
};
template <NotifyCode C>
Slots SlotsOf(const RecordOf<C>* record, INT_PTR number) {
    CheckOneRecord<C>();
    const auto address = reinterpret_cast<UINT_PTR>(record);
    if (kRecordInData<C>) return {address, number};
    return {static_cast<UINT_PTR>(number), static_cast<INT_PTR>(address)};
}
template <NotifyCode C>
Slots SlotsOf(const DataOf<C>* data, const ValueOf<C>* value) {
    static_assert(kRecordInData<C> && kRecordInValue<C>, "use SendRecord");
    return {reinterpret_cast<UINT_PTR>(data), reinterpret_cast<INT_PTR>(value)};
}

}  // namespace notifypayload

// Sends `C` with `record` (null: none) in its record slot and `number` in the
// other. The record need only live during the call; a record the host hands
// over by address is passed on with this.
template <NotifyCode C>
void SendRecordAt(const notifypayload::RecordOf<C>* record, INT_PTR number = 0) {
    const notifypayload::Slots slots = notifypayload::SlotsOf<C>(record, number);
    CNotificationCenter::GetInstance().Send(C, slots.data, slots.value);
}

// Sends `C` with the address of `record` in its record slot and `number` in
// the other.
template <NotifyCode C>
void SendRecord(const notifypayload::RecordOf<C>& record, INT_PTR number = 0) {
    SendRecordAt<C>(&record, number);
}

// Sends `C` with a record in each slot (null: none).
template <NotifyCode C>
void SendRecordsAt(const notifypayload::DataOf<C>* data, const notifypayload::ValueOf<C>* value) {
    const notifypayload::Slots slots = notifypayload::SlotsOf<C>(data, value);
    CNotificationCenter::GetInstance().Send(C, slots.data, slots.value);
}
template <NotifyCode C>
void SendRecords(const notifypayload::DataOf<C>& data, const notifypayload::ValueOf<C>& value) {
    SendRecordsAt<C>(&data, &value);
}

// Hands `C` with `record` (and `number`) to one receiver's OnNotification
// directly, as a Send would hand it to every subscriber.
template <NotifyCode C, class Receiver>
void DeliverRecord(Receiver& receiver, const notifypayload::RecordOf<C>& record, INT_PTR number = 0) {
    const notifypayload::Slots slots = notifypayload::SlotsOf<C>(&record, number);
    receiver.OnNotification(C, slots.data, slots.value);
}
template <NotifyCode C, class Receiver>
void DeliverRecordsAt(Receiver& receiver, const notifypayload::DataOf<C>* data, const notifypayload::ValueOf<C>* value) {
    const notifypayload::Slots slots = notifypayload::SlotsOf<C>(data, value);
    receiver.OnNotification(C, slots.data, slots.value);
}
template <NotifyCode C, class Receiver>
void DeliverRecords(Receiver& receiver, const notifypayload::DataOf<C>& data, const notifypayload::ValueOf<C>& value) {
    DeliverRecordsAt<C>(receiver, &data, &value);
}

// The record of `C` from a delivery's two values; null when none was sent.
template <NotifyCode C>
const notifypayload::RecordOf<C>* ReadRecord(UINT_PTR data, INT_PTR value) {
    notifypayload::CheckOneRecord<C>();
    const auto address = notifypayload::kRecordInData<C> ? data : static_cast<UINT_PTR>(value);
    return reinterpret_cast<const notifypayload::RecordOf<C>*>(address);
}

// Sends `C` with `record` for the receivers to fill in and `number` beside it.
template <NotifyCode C>
void SendRecordToFill(notifypayload::DataOf<C>& record, INT_PTR number = 0) {
    static_assert(NotifyFilledByReceivers<C>::value, "this code's record is not filled by its receivers");
    CNotificationCenter::GetInstance().Send(C, reinterpret_cast<UINT_PTR>(&record), number);
}

// The record of `C` a receiver fills in; null when none was sent.
template <NotifyCode C>
notifypayload::DataOf<C>* ReadRecordToFill(UINT_PTR data) {
    static_assert(NotifyFilledByReceivers<C>::value, "this code's record is not filled by its receivers");
    return reinterpret_cast<notifypayload::DataOf<C>*>(data);
}

// The number `C` carries beside its record.
template <NotifyCode C>
INT_PTR ReadNumber(UINT_PTR data, INT_PTR value) {
    notifypayload::CheckOneRecord<C>();
    return notifypayload::kRecordInData<C> ? value : static_cast<INT_PTR>(data);
}

// The records of a code that carries one in each slot.
template <NotifyCode C>
const notifypayload::DataOf<C>* ReadData(UINT_PTR data) {
    static_assert(notifypayload::kRecordInData<C>, "this code carries no record in its data");
    return reinterpret_cast<const notifypayload::DataOf<C>*>(data);
}
template <NotifyCode C>
const notifypayload::ValueOf<C>* ReadValue(INT_PTR value) {
    static_assert(notifypayload::kRecordInValue<C>, "this code carries no record in its value");
    return reinterpret_cast<const notifypayload::ValueOf<C>*>(value);
}

// Posts `C` with a heap record in its data slot; the receiver owns it from
// then on (TakeRecord). When it cannot be queued (the centre is gone) the
// record is freed here instead of leaking.
template <NotifyCode C>
void PostOwnedRecord(std::unique_ptr<notifypayload::DataOf<C>> record) {
    static_assert(notifypayload::kRecordInData<C> && !notifypayload::kRecordInValue<C>,
                  "a posted record travels in the data alone");
    if (CNotificationCenter::GetInstance().Post(C, reinterpret_cast<UINT_PTR>(record.get()), 0)) record.release();
}

// The posted heap record of `C`, owned by the caller from here on.
template <NotifyCode C>
std::unique_ptr<notifypayload::DataOf<C>> TakeRecord(UINT_PTR data) {
    static_assert(notifypayload::kRecordInData<C> && !notifypayload::kRecordInValue<C>,
                  "a posted record travels in the data alone");
    return std::unique_ptr<notifypayload::DataOf<C>>(reinterpret_cast<notifypayload::DataOf<C>*>(data));
}
