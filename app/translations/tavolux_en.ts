<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>tavolux::FileNameFault</name>
    <message>
        <source>A file name may not be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file name may not be &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file name may not hold a path separator (&apos;%1&apos;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file name may not hold a control character (code %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file name may not hold the character &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavolux::Readout</name>
    <message numerus="yes">
        <source>Too long by %n digit(s): %1 digits, at most %2 fit</source>
        <translation>
            <numerusform>Too long by %n digit: %1 digits, at most %2 fit</numerusform>
            <numerusform>Too long by %n digits: %1 digits, at most %2 fit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long by %n character(s): %1 characters, at most %2 fit</source>
        <translation>
            <numerusform>Too long by %n character: %1 characters, at most %2 fit</numerusform>
            <numerusform>Too long by %n characters: %1 characters, at most %2 fit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long by %n byte(s): %1 bytes, at most %2 fit</source>
        <translation>
            <numerusform>Too long by %n byte: %1 bytes, at most %2 fit</numerusform>
            <numerusform>Too long by %n bytes: %1 bytes, at most %2 fit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) left out by this encoding</source>
        <translation>
            <numerusform>%n character left out by this encoding</numerusform>
            <numerusform>%n characters left out by this encoding</numerusform>
        </translation>
    </message>
    <message>
        <source>Version %1 · %2 × %2 modules · numeric · %3 of %4 digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 · %2 × %2 modules · alphanumeric · %3 of %4 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 · %2 × %2 modules · byte · %3 of %4 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to encode: type a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The code holds nothing: this encoding cannot hold %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavolux::TForm1</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> link sobre el que queremos generar el QR:</source>
        <translation> Link or text to make the QR code from:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphanumeric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO-8859-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-8 without BOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-8 with BOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>grabar el QR en imagen jpg</source>
        <translation>Save the QR code as a JPEG picture</translation>
    </message>
    <message>
        <source> para salir pulse la tecla Esc </source>
        <translation> Press Esc to quit </translation>
    </message>
    <message>
        <source>whastapp ing. Quirvano</source>
        <translation>WhatsApp Ing. Quirvano</translation>
    </message>
    <message>
        <source>software de restaurantes</source>
        <translation>Restaurant software</translation>
    </message>
    <message>
        <source>software de hoteles</source>
        <translation>Hotel software</translation>
    </message>
    <message>
        <source>Copy image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PNG…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as SVG…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save JPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;as PNG / SVG / PDF / JPEG…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read code from picture…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read code from scr&amp;een</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste code picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error correction &amp;L (7 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error correction &amp;M (15 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error correction &amp;Q (25 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error correction &amp;H (30 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>software de &amp;hoteles</source>
        <translation>&amp;Hotel software</translation>
    </message>
    <message>
        <source>software de &amp;restaurantes</source>
        <translation>&amp;Restaurant software</translation>
    </message>
    <message>
        <source>&amp;whastapp ing. Quirvano</source>
        <translation>&amp;WhatsApp Ing. Quirvano</translation>
    </message>
    <message>
        <source>&amp;About Tavolux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2
QR codes from text, links and contacts.

%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text or link that the QR code holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the text becomes the bytes of the code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width of the light margin around the code, in modules (0 to 100)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the QR code holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves the QR code as a JPEG picture (Ctrl+S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens %1 in the web browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a WhatsApp chat with the maker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maker&apos;s logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no QR code to copy.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no QR code to save.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG drawings (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading codes needs the zbar library, which is missing here. Install the package %1 and try again.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No QR code was found in the picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture holds %1 QR codes. Which one do you want?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read as a picture: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read code from picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nombre del qr</source>
        <translation>Name of the QR code</translation>
    </message>
    <message>
        <source>nombre:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Save JPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Wi-Fi network…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New co&amp;ntact…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New e&amp;vent…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New e-ma&amp;il…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;SMS…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;phone call…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New l&amp;ocation…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;ncoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quiet zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text has not been saved or copied. Quit and lose it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The QR code holds nothing, so it is not copied.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be saved as a .%2 file. Use a name that ends in %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quiet zone “%1” is not used: it is not a number. The code has %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quiet zone %1 is not used: it is outside 0 to %2. The code has %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is too large to read: %2 × %3 pixels, at most %4 megapixels are read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavolux::TPayloadDialog</name>
    <message>
        <source>Network name (SSID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WPA/WPA2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WPA3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None (open network)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds a character it cannot take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in the right form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ends before it starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wi-Fi network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an open network has no password: choose its security, or leave the password empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give a time zone (Z or +01:00) at both the start and the end, or at neither</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>does not go with the other fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, copy to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, blind copy to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavolux::platform::EFCreateError</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavolux::platform::SystemError</name>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
