/*
 * Lets a plain struct describe its own persisted fields at compile time. RC_RECORD adds a static
 * RecordFields() to the struct, which returns a tuple of RecordField descriptors, each pairing a
 * name with a pointer to member. Generic code can detect such types with the Record concept, walk
 * the tuple, and reach a field of an object through its pointer. The two hook concepts let that
 * code find out whether a type wants a call before writing or after reading. The macros in the
 * lower half turn the field list into the tuple's elements.
 */
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

namespace Utility::Serialization
{

// One persisted field of a record: its JSON member name and the member it maps to.
template <class Owner, class Member> struct RecordField
{
    using MemberType = Member;
    // A view, not a copy: RC_RECORD_FIELD passes a string literal, which lives as long as the
    // program. A descriptor built by hand needs a name that outlives it.
    std::string_view name;
    // Holds no object, only which member to use; apply it as object.*member to read or write that
    // field.
    Member Owner::*member;
};

// Makes a field descriptor (used by RC_RECORD).
template <class Owner, class Member>
constexpr RecordField<Owner, Member> MakeRecordField(std::string_view name, Member Owner::*member)
{
    // Owner and Member are deduced from the pointer. For an inherited field, &Type::field points
    // into the base class, so Owner is the base and not the record. The braces fill the aggregate
    // in declaration order, name first.
    return {name, member};
}

// A record: a type that lists its persisted fields with RC_RECORD.
template <class T>
concept Record = requires
{
    T::RecordFields();
};

// A record with a before-write hook.
template <class T>
concept HasBeforeWrite = requires(T& t)
{
    // Checks only that the call compiles on a non-const T; the return type is ignored and
    // RecordFields() is not required. A misspelled or private hook makes the concept false instead
    // of causing an error here.
    t.OnBeforeSerialize();
};

// A record with an after-read hook.
template <class T>
concept HasAfterRead = requires(T& t)
{
    // Same test as for the write hook, and independent of it: a type may have either, both or
    // neither.
    t.OnAfterDeserialize();
};

} // namespace Utility::Serialization

// clang-format off
// Preprocessor plumbing for RC_RECORD: applies a macro to each of up to 64 arguments.
#define RC_PP_EXPAND(x) x
// Returns its 65th argument, whatever that is. The 64 placeholders before it are dropped, and so
// is everything after it.
#define RC_PP_PICK(_1,_2,_3,_4,_5,_6,_7,_8,_9,_10,_11,_12,_13,_14,_15,_16,_17,_18,_19,_20,_21,_22,_23,_24,_25,_26,_27,_28,_29,_30,_31,_32,_33,_34,_35,_36,_37,_38,_39,_40,_41,_42,_43,_44,_45,_46,_47,_48,_49,_50,_51,_52,_53,_54,_55,_56,_57,_58,_59,_60,_61,_62,_63,_64, NAME, ...) NAME
// Chooses the RC_PP_FEn that matches the argument count. The fields go in front of the descending
// list and push it to the right: with 3 fields, RC_PP_FE64 to RC_PP_FE4 fill places 4 to 64, and
// RC_PP_FE3 lands in place 65. With 65 fields that place would hold the last field instead of a
// macro name, hence the limit of 64.
#define RC_PP_FOR_EACH(action, ctx, ...) RC_PP_EXPAND(RC_PP_PICK(__VA_ARGS__, RC_PP_FE64,RC_PP_FE63,RC_PP_FE62,RC_PP_FE61,RC_PP_FE60,RC_PP_FE59,RC_PP_FE58,RC_PP_FE57,RC_PP_FE56,RC_PP_FE55,RC_PP_FE54,RC_PP_FE53,RC_PP_FE52,RC_PP_FE51,RC_PP_FE50,RC_PP_FE49,RC_PP_FE48,RC_PP_FE47,RC_PP_FE46,RC_PP_FE45,RC_PP_FE44,RC_PP_FE43,RC_PP_FE42,RC_PP_FE41,RC_PP_FE40,RC_PP_FE39,RC_PP_FE38,RC_PP_FE37,RC_PP_FE36,RC_PP_FE35,RC_PP_FE34,RC_PP_FE33,RC_PP_FE32,RC_PP_FE31,RC_PP_FE30,RC_PP_FE29,RC_PP_FE28,RC_PP_FE27,RC_PP_FE26,RC_PP_FE25,RC_PP_FE24,RC_PP_FE23,RC_PP_FE22,RC_PP_FE21,RC_PP_FE20,RC_PP_FE19,RC_PP_FE18,RC_PP_FE17,RC_PP_FE16,RC_PP_FE15,RC_PP_FE14,RC_PP_FE13,RC_PP_FE12,RC_PP_FE11,RC_PP_FE10,RC_PP_FE9,RC_PP_FE8,RC_PP_FE7,RC_PP_FE6,RC_PP_FE5,RC_PP_FE4,RC_PP_FE3,RC_PP_FE2,RC_PP_FE1)(action, ctx, __VA_ARGS__))
// End of the chain: a single item and no trailing comma, so the result fits straight into an
// argument list.
#define RC_PP_FE1(a, c, x) a(c, x)
// Handles the first item and leaves the rest to the macro numbered one lower. Separate numbered
// macros are needed because a macro is not expanded again inside its own expansion. For fields id
// and level this gives a(c, id), a(c, level), in the order written.
#define RC_PP_FE2(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE1(a, c, __VA_ARGS__))
#define RC_PP_FE3(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE2(a, c, __VA_ARGS__))
#define RC_PP_FE4(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE3(a, c, __VA_ARGS__))
#define RC_PP_FE5(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE4(a, c, __VA_ARGS__))
#define RC_PP_FE6(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE5(a, c, __VA_ARGS__))
#define RC_PP_FE7(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE6(a, c, __VA_ARGS__))
#define RC_PP_FE8(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE7(a, c, __VA_ARGS__))
#define RC_PP_FE9(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE8(a, c, __VA_ARGS__))
#define RC_PP_FE10(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE9(a, c, __VA_ARGS__))
#define RC_PP_FE11(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE10(a, c, __VA_ARGS__))
#define RC_PP_FE12(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE11(a, c, __VA_ARGS__))
#define RC_PP_FE13(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE12(a, c, __VA_ARGS__))
#define RC_PP_FE14(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE13(a, c, __VA_ARGS__))
#define RC_PP_FE15(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE14(a, c, __VA_ARGS__))
#define RC_PP_FE16(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE15(a, c, __VA_ARGS__))
#define RC_PP_FE17(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE16(a, c, __VA_ARGS__))
#define RC_PP_FE18(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE17(a, c, __VA_ARGS__))
#define RC_PP_FE19(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE18(a, c, __VA_ARGS__))
#define RC_PP_FE20(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE19(a, c, __VA_ARGS__))
#define RC_PP_FE21(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE20(a, c, __VA_ARGS__))
#define RC_PP_FE22(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE21(a, c, __VA_ARGS__))
#define RC_PP_FE23(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE22(a, c, __VA_ARGS__))
#define RC_PP_FE24(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE23(a, c, __VA_ARGS__))
#define RC_PP_FE25(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE24(a, c, __VA_ARGS__))
#define RC_PP_FE26(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE25(a, c, __VA_ARGS__))
#define RC_PP_FE27(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE26(a, c, __VA_ARGS__))
#define RC_PP_FE28(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE27(a, c, __VA_ARGS__))
#define RC_PP_FE29(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE28(a, c, __VA_ARGS__))
#define RC_PP_FE30(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE29(a, c, __VA_ARGS__))
#define RC_PP_FE31(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE30(a, c, __VA_ARGS__))
#define RC_PP_FE32(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE31(a, c, __VA_ARGS__))
#define RC_PP_FE33(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE32(a, c, __VA_ARGS__))
#define RC_PP_FE34(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE33(a, c, __VA_ARGS__))
#define RC_PP_FE35(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE34(a, c, __VA_ARGS__))
#define RC_PP_FE36(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE35(a, c, __VA_ARGS__))
#define RC_PP_FE37(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE36(a, c, __VA_ARGS__))
#define RC_PP_FE38(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE37(a, c, __VA_ARGS__))
#define RC_PP_FE39(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE38(a, c, __VA_ARGS__))
#define RC_PP_FE40(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE39(a, c, __VA_ARGS__))
#define RC_PP_FE41(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE40(a, c, __VA_ARGS__))
#define RC_PP_FE42(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE41(a, c, __VA_ARGS__))
#define RC_PP_FE43(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE42(a, c, __VA_ARGS__))
#define RC_PP_FE44(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE43(a, c, __VA_ARGS__))
#define RC_PP_FE45(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE44(a, c, __VA_ARGS__))
#define RC_PP_FE46(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE45(a, c, __VA_ARGS__))
#define RC_PP_FE47(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE46(a, c, __VA_ARGS__))
#define RC_PP_FE48(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE47(a, c, __VA_ARGS__))
#define RC_PP_FE49(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE48(a, c, __VA_ARGS__))
#define RC_PP_FE50(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE49(a, c, __VA_ARGS__))
#define RC_PP_FE51(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE50(a, c, __VA_ARGS__))
#define RC_PP_FE52(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE51(a, c, __VA_ARGS__))
#define RC_PP_FE53(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE52(a, c, __VA_ARGS__))
#define RC_PP_FE54(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE53(a, c, __VA_ARGS__))
#define RC_PP_FE55(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE54(a, c, __VA_ARGS__))
#define RC_PP_FE56(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE55(a, c, __VA_ARGS__))
#define RC_PP_FE57(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE56(a, c, __VA_ARGS__))
#define RC_PP_FE58(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE57(a, c, __VA_ARGS__))
#define RC_PP_FE59(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE58(a, c, __VA_ARGS__))
#define RC_PP_FE60(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE59(a, c, __VA_ARGS__))
#define RC_PP_FE61(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE60(a, c, __VA_ARGS__))
#define RC_PP_FE62(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE61(a, c, __VA_ARGS__))
#define RC_PP_FE63(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE62(a, c, __VA_ARGS__))
// Longest chain. Raising the limit takes a further step here, another placeholder in RC_PP_PICK
// and another name at the head of the list in RC_PP_FOR_EACH.
#define RC_PP_FE64(a, c, x, ...) a(c, x), RC_PP_EXPAND(RC_PP_FE63(a, c, __VA_ARGS__))
// The JSON name is the member's spelling, so renaming a member also changes the name it is stored
// under. The leading :: lets the macro work in any namespace. Since the expansion sits inside the
// record, private members can be listed too; static members, references and bit-fields cannot, as
// they have no pointer to member.
#define RC_RECORD_FIELD(Type, field) ::Utility::Serialization::MakeRecordField(#field, &Type::field)

// Declares a record's persisted fields, in declaration order, inside the record's body:
//     struct HeroRecord { std::string id; int level = 0; RC_RECORD(HeroRecord, id, level) };
// RC_RECORD(Type) with no field names declares an empty record.
#define RC_RECORD(Type, ...)                                                                             \
    static constexpr auto RecordFields()                                                                 \
    {                                                                                                    \
        return std::make_tuple(__VA_OPT__(RC_PP_FOR_EACH(RC_RECORD_FIELD, Type, __VA_ARGS__)));          \
    }
// clang-format on
