// SPDX-License-Identifier: MIT
#pragma once

// Editing a payload text that another program wrote, without losing what the fields do not
// hold. A phone's vCard has several TEL lines with TYPE= parameters, a BDAY, X- lines; a calendar
// export has RRULE, VALARM and a VTIMEZONE; a Wi-Fi string has its own field order, quotes and
// H:false. TContact, TEvent and TWifi keep none of that, so composing the edited fields anew would
// drop it. Revise instead patches the text: only the parts that carry a changed field are
// rewritten, and every other byte stays as it was, line ends, folding, order and escapes included.

#include <string>
#include <string_view>

#include "payload/Payload.h"
#include "payload/Result.h"

namespace tavolux::payload {

// Original, a payload text that ParseAny reads, changed to carry After (of the same kind):
//   - when After equals what Original parses to, Original itself, byte for byte;
//   - otherwise Original with the parts of the changed fields rewritten, as Compose writes them,
//     and nothing else touched:
//       vCard and iCalendar: the content line that gave the field (the first of its name) gets
//         the new value, keeping its group prefix, parameters, line end and folding; a field
//         emptied loses its line; a field that had no line gets one before END (a changed name
//         rewrites both FN and N);
//       WIFI: the value of the changed field in place, a field given anew before the closing ';',
//         a password dropped for an open network with its P: field;
//       mailto: the address part, or the subject= or body= pair in place; cc=, bcc= and other
//         keys, and a #fragment, stay (After's Cc and Bcc, which the key=value table lacks, are
//         taken from Original);
//       SMSTO: the number or the message; geo: the latitude or the longitude, parameters kept;
//       tel: and sms: URIs are composed anew, since their one or two fields are all they hold.
// After's faults (Validate), or those of Original's parse, come back as errors. Should a patched
// text not read back as After (a text with duplicated or empty lines that the parse skips), it is
// composed anew: what the user typed wins over what the dialog could not show.
TResult<std::string> Revise(std::string_view Original, const TPayload& After);

}  // namespace tavolux::payload
