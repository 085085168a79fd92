<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>tavolux::Readout</name>
    <message numerus="yes">
        <source>Too long by %n digit(s): %1 digits, at most %2 fit</source>
        <translation>
            <numerusform>Texto demasiado largo: sobra %n dígito (%1 dígitos, caben %2 como máximo)</numerusform>
            <numerusform>Texto demasiado largo: sobran %n dígitos (%1 dígitos, caben %2 como máximo)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long by %n character(s): %1 characters, at most %2 fit</source>
        <translation>
            <numerusform>Texto demasiado largo: sobra %n carácter (%1 caracteres, caben %2 como máximo)</numerusform>
            <numerusform>Texto demasiado largo: sobran %n caracteres (%1 caracteres, caben %2 como máximo)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long by %n byte(s): %1 bytes, at most %2 fit</source>
        <translation>
            <numerusform>Texto demasiado largo: sobra %n byte (%1 bytes, caben %2 como máximo)</numerusform>
            <numerusform>Texto demasiado largo: sobran %n bytes (%1 bytes, caben %2 como máximo)</numerusform>
        </translation>
    </message>
    <message>
        <source>Version %1 · %2 × %2 modules · numeric · %3 of %4 digits</source>
        <translation>Versión %1 · %2 × %2 módulos · numérico · %3 de %4 dígitos</translation>
    </message>
    <message>
        <source>Version %1 · %2 × %2 modules · alphanumeric · %3 of %4 characters</source>
        <translation>Versión %1 · %2 × %2 módulos · alfanumérico · %3 de %4 caracteres</translation>
    </message>
    <message>
        <source>Version %1 · %2 × %2 modules · byte · %3 of %4 bytes</source>
        <translation>Versión %1 · %2 × %2 módulos · byte · %3 de %4 bytes</translation>
    </message>
    <message>
        <source>Nothing to encode: type a text</source>
        <translation>Nada que codificar: escriba un texto</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) left out by this encoding</source>
        <translation>
            <numerusform>%n carácter omitido por esta codificación</numerusform>
            <numerusform>%n caracteres omitidos por esta codificación</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tavolux::TForm1</name>
    <message>
        <source>Copy image</source>
        <translation>Copiar imagen</translation>
    </message>
    <message>
        <source>Save as PNG…</source>
        <translation>Guardar como PNG…</translation>
    </message>
    <message>
        <source>Save as SVG…</source>
        <translation>Guardar como SVG…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Guardar como PDF…</translation>
    </message>
    <message>
        <source>There is no QR code to save.
%1</source>
        <translation>No hay ningún código QR que guardar.
%1</translation>
    </message>
    <message>
        <source>There is no QR code to copy.
%1</source>
        <translation>No hay ningún código QR que copiar.
%1</translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation>Guardar como PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Save as SVG</source>
        <translation>Guardar como SVG</translation>
    </message>
    <message>
        <source>SVG drawings (*.svg)</source>
        <translation>Dibujos SVG (*.svg)</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>tavolux::FileNameFault</name>
    <message>
        <source>A file name may not be &quot;%1&quot;.</source>
        <translation>Un nombre de archivo no puede ser &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A file name may not hold a path separator (&apos;%1&apos;).</source>
        <translation>Un nombre de archivo no puede contener un separador de carpetas (&apos;%1&apos;).</translation>
    </message>
    <message>
        <source>A file name may not hold a control character (code %1).</source>
        <translation>Un nombre de archivo no puede contener un carácter de control (código %1).</translation>
    </message>
    <message>
        <source>A file name may not hold the character &apos;%1&apos;.</source>
        <translation>Un nombre de archivo no puede contener el carácter &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>tavolux::platform::EFCreateError</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>No se puede crear el archivo &quot;%1&quot;. %2</translation>
    </message>
</context>
</TS>
