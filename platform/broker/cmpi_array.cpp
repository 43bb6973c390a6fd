// Arrays and enumerations.
#include "broker/convert.h"
#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/server.h"

#include <fmt/format.h>

namespace quarn::broker {
namespace {

// Reading index 3 of an array of 3 ends here, as does getNext() on a finished enumeration.
// Depending on the dialect the caller sees either the error code with a null value, or an OK
// status with CMPI_badValue, where only the state gives the end away.
CMPIData pastTheEnd(CMPIStatus* status, CMPIrc code)
{
    return dialect().failsPastTheEnd ? missing(status, code, CMPI_nullValue)
                                     : missing(status, CMPI_RC_OK, CMPI_badValue);
}

CMPICount getSize(const CMPIArray* array, CMPIStatus* status)
{
    return answer(__func__, status,
                  [&] { return static_cast<CMPICount>(ArrayObject::of(array).elements.size()); });
}

CMPIType getSimpleType(const CMPIArray* array, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const CMPIType given = ArrayObject::of(array).givenType;
        // For an array made with CMPI_chars, one kind of dialect answers with that type and the
        // other with the type its elements are stored as.
        return dialect().keepsArrayTypeAsGiven ? given : storedType(elementOf(given));
    });
}

CMPIData getElementAt(const CMPIArray* handle, CMPICount index, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const ArrayObject& array = ArrayObject::of(handle);
        if (index >= array.elements.size())
            return pastTheEnd(status, CMPI_RC_ERR_NO_SUCH_PROPERTY);
        CMPIData data = toData(array.elements[index]);
        // Chars elements are stored as strings, so toData() yields a string object. This swaps in
        // a pointer to that object's text, which is valid only as long as the string object lives.
        // A null element becomes a null pointer.
        if (elementOf(array.givenType) == CMPI_chars && dialect().keepsArrayTypeAsGiven) {
            data.type = CMPI_chars;
            data.value.chars = data.value.string
                                   ? const_cast<char*>(StringObject::of(data.value.string).text->c_str())
                                   : nullptr;
        }
        return data;
    });
}

CMPIStatus setElementAt(CMPIArray* handle, CMPICount index, const CMPIValue* value, CMPIType type)
{
    return perform(__func__, [&] {
        mayFail();
        ArrayObject& array = ArrayObject::of(handle);
        // The comparison is with the type given to newArray, not the stored one. An array of
        // CMPI_chars therefore takes chars, while a string array refuses them.
        const CMPIType expected = elementOf(array.givenType);
        if (index >= array.elements.size())
            throw Violation(CMPI_RC_ERR_NO_SUCH_PROPERTY,
                            fmt::format("index {} in an array of {}", index, array.elements.size()));
        if (type == CMPI_chars && expected == CMPI_string)
            throw Violation(CMPI_RC_ERR_TYPE_MISMATCH, "chars in a string array, which needs newString");
        // Nothing is converted: even a narrower integer is refused in an array of a wider one.
        if (type != expected)
            throw Violation(CMPI_RC_ERR_TYPE_MISMATCH,
                            fmt::format("a {} in an array of {}", typeName(type), typeName(expected)));
        // The value is converted before it is assigned, so a conversion that throws leaves the old
        // element in place.
        array.elements[index] = fromCmpi(value, type);
    });
}

CMPIData getNext(const CMPIEnumeration* handle, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        EnumerationObject& enumeration = EnumerationObject::of(handle);
        // The position stays at the end, so asking again gives the same answer.
        if (enumeration.next == enumeration.elements.size())
            return pastTheEnd(status, CMPI_RC_NO_MORE_ELEMENTS);
        CMPIData data = toData(enumeration.elements[enumeration.next++]);
        // Replaces the state from toData() for every element, including a null one.
        data.state = dialect().nextElementState;
        return data;
    });
}

CMPIBoolean hasNext(const CMPIEnumeration* handle, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const EnumerationObject& enumeration = EnumerationObject::of(handle);
        return enumeration.next < enumeration.elements.size();
    });
}

CMPIArray* toArray(const CMPIEnumeration* handle, CMPIStatus* status)
{
    return answer(__func__, status, [&]() -> CMPIArray* {
        mayFail();
        EnumerationObject& enumeration = EnumerationObject::of(handle);
        // Here each call makes a new array from all elements, including those that getNext() has
        // already handed out. The position of the enumeration does not change.
        if (!dialect().toArrayGivesItsOwn)
            return make<ArrayObject>(enumeration.type, enumeration.elements);
        // Built on the first call and handed out again on later ones, so what setElementAt()
        // changes in it shows up in the next toArray().
        if (!enumeration.own) {
            enumeration.own.emplace(enumeration.type, enumeration.elements);
            // Lets releaseArray() recognize the array and refuse to free it.
            enumeration.own->ofEnumeration = true;
        }
        return &*enumeration.own;
    });
}

CMPIStatus releaseArray(CMPIArray* handle)
{
    // The slot is named by hand, because __func__ would give the name of this function and not
    // that of the slot.
    return perform("release", [&] {
        ArrayObject& array = ArrayObject::of(handle);
        if (array.ofEnumeration)
            throw Violation(CMPI_RC_ERR_FAILED,
                            "the array of toArray belongs to its enumeration, which frees it again");
        // The scope is asked to release the array only if releaseLasting() did not take it.
        if (!releaseLasting(array))
            Scope::release(array);
    });
}

/// Its own array goes with it, so that a use of that array afterwards is caught.
CMPIStatus releaseEnumeration(CMPIEnumeration* handle)
{
    return perform("release", [&] {
        EnumerationObject& enumeration = EnumerationObject::of(handle);
        if (!releaseLasting(enumeration))
            Scope::release(enumeration);
    });
}

} // namespace

CMPIArrayFT arrayTable(const Dialect& dialect)
{
    // Positional like the other tables, so the order has to follow the fields. The release is this
    // file's own, because the array of an enumeration needs the extra test.
    return {dialect.tableVersion, releaseArray, ArrayObject::clone, getSize,
            getSimpleType,        getElementAt, setElementAt};
}

CMPIEnumerationFT enumerationTable(const Dialect& dialect)
{
    return {dialect.tableVersion, releaseEnumeration, EnumerationObject::clone, getNext, hasNext, toArray};
}

} // namespace quarn::broker
