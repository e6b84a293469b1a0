// vCards as another program writes them, for the tests of the folder of
// cards kept in step with the running program: a plain card of one number,
// and a phone's card that holds more than a directory entry does.
#pragma once

#include <string>

namespace testing_support {

// A card with one work number.
inline std::string Card(const std::string& uid, const std::string& family, const std::string& given,
                        const std::string& tel) {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + given + " " + family + "\r\nN:" + family + ";" +
         given + ";;;\r\nTEL;TYPE=WORK:" + tel + "\r\nEND:VCARD\r\n";
}

// A phone's card (UID phone-card-1): two numbers, an e-mail address,
// vendors' properties and a name in Cyrillic letters, all of which an edit
// of one number keeps.
inline constexpr char kPhoneCard[] =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "PRODID:-//Phone//Contacts 7.1//EN\r\n"
    "UID:phone-card-1\r\n"
    "FN:\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0 \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0\r\n"
    "N:\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0;\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0;;;\r\n"
    "TEL;TYPE=CELL:555-1234\r\n"
    "TEL;TYPE=HOME:555-4321\r\n"
    "EMAIL;TYPE=INTERNET:olga@example.org\r\n"
    "X-PHONE-RINGTONE:bells\r\n"
    "X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Olya\r\n"
    "END:VCARD\r\n";

}  // namespace testing_support
