<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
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
</context>
</TS>
