// Numbers as the game shows them and as the image file names carry them.
#pragma once

#include <sstream>
#include <string>
#include <type_traits>

// The value in decimal, with a leading "-" when negative.
template <typename T>
std::string format_number(const T& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// "+" before a value that is not negative (before every unsigned value).
template <typename T>
std::string format_signed_number(const T& value)
{
    std::ostringstream text;
    if constexpr (std::is_unsigned<T>::value)
        text << '+';
    else if (value >= 0)
        text << '+';
    text << value;
    return text.str();
}
