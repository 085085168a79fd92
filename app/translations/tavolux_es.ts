<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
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
    <message>
        <source>A file name may not be empty.</source>
        <translation>Un nombre de archivo no puede estar vacío.</translation>
    </message>
</context>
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
    <message>
        <source>level %1</source>
        <translation>nivel %1</translation>
    </message>
    <message>
        <source>The code holds nothing: this encoding cannot hold %1</source>
        <translation>El código no contiene nada: esta codificación no admite %1</translation>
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
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source> link sobre el que queremos generar el QR:</source>
        <translation> link sobre el que queremos generar el QR:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automática</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numérica</translation>
    </message>
    <message>
        <source>Alphanumeric</source>
        <translation>Alfanumérica</translation>
    </message>
    <message>
        <source>ISO-8859-1</source>
        <translation>ISO-8859-1</translation>
    </message>
    <message>
        <source>UTF-8 without BOM</source>
        <translation>UTF-8 sin BOM</translation>
    </message>
    <message>
        <source>UTF-8 with BOM</source>
        <translation>UTF-8 con BOM</translation>
    </message>
    <message>
        <source>grabar el QR en imagen jpg</source>
        <translation>grabar el QR en imagen jpg</translation>
    </message>
    <message>
        <source> para salir pulse la tecla Esc </source>
        <translation> para salir pulse la tecla Esc </translation>
    </message>
    <message>
        <source>whastapp ing. Quirvano</source>
        <translation>WhatsApp ing. Quirvano</translation>
    </message>
    <message>
        <source>software de restaurantes</source>
        <translation>software de restaurantes</translation>
    </message>
    <message>
        <source>software de hoteles</source>
        <translation>software de hoteles</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Save JPEG</source>
        <translation>&amp;Guardar JPEG</translation>
    </message>
    <message>
        <source>Save &amp;as PNG / SVG / PDF / JPEG…</source>
        <translation>Guardar &amp;como PNG / SVG / PDF / JPEG…</translation>
    </message>
    <message>
        <source>&amp;Read code from picture…</source>
        <translation>&amp;Leer código de una imagen…</translation>
    </message>
    <message>
        <source>Read code from scr&amp;een</source>
        <translation>Leer código de la &amp;pantalla</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Copy code</source>
        <translation>&amp;Copiar código</translation>
    </message>
    <message>
        <source>&amp;Paste code picture</source>
        <translation>&amp;Pegar imagen de código</translation>
    </message>
    <message>
        <source>&amp;Code</source>
        <translation>&amp;Código</translation>
    </message>
    <message>
        <source>Error correction &amp;L (7 %)</source>
        <translation>Corrección de errores &amp;L (7 %)</translation>
    </message>
    <message>
        <source>Error correction &amp;M (15 %)</source>
        <translation>Corrección de errores &amp;M (15 %)</translation>
    </message>
    <message>
        <source>Error correction &amp;Q (25 %)</source>
        <translation>Corrección de errores &amp;Q (25 %)</translation>
    </message>
    <message>
        <source>Error correction &amp;H (30 %)</source>
        <translation>Corrección de errores &amp;H (30 %)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>software de &amp;hoteles</source>
        <translation>software de &amp;hoteles</translation>
    </message>
    <message>
        <source>software de &amp;restaurantes</source>
        <translation>software de &amp;restaurantes</translation>
    </message>
    <message>
        <source>&amp;whastapp ing. Quirvano</source>
        <translation>&amp;WhatsApp ing. Quirvano</translation>
    </message>
    <message>
        <source>&amp;About Tavolux</source>
        <translation>&amp;Acerca de Tavolux</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>%1 %2
QR codes from text, links and contacts.

%3</source>
        <translation>%1 %2
Códigos QR de textos, enlaces y contactos.

%3</translation>
    </message>
    <message>
        <source>The text or link that the QR code holds</source>
        <translation>El texto o enlace que contiene el código QR</translation>
    </message>
    <message>
        <source>How the text becomes the bytes of the code</source>
        <translation>Cómo se convierte el texto en los bytes del código</translation>
    </message>
    <message>
        <source>Width of the light margin around the code, in modules (0 to 100)</source>
        <translation>Ancho del margen claro alrededor del código, en módulos (0 a 100)</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>Código QR</translation>
    </message>
    <message>
        <source>What the QR code holds</source>
        <translation>Lo que contiene el código QR</translation>
    </message>
    <message>
        <source>Saves the QR code as a JPEG picture (Ctrl+S)</source>
        <translation>Guarda el código QR como imagen JPEG (Ctrl+S)</translation>
    </message>
    <message>
        <source>Opens %1 in the web browser</source>
        <translation>Abre %1 en el navegador</translation>
    </message>
    <message>
        <source>Opens a WhatsApp chat with the maker</source>
        <translation>Abre un chat de WhatsApp con el autor</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <source>The maker&apos;s logo</source>
        <translation>El logotipo del autor</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra de menús</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>Imágenes JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Imágenes (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Read code</source>
        <translation>Leer código</translation>
    </message>
    <message>
        <source>Reading codes needs the zbar library, which is missing here. Install the package %1 and try again.

%2</source>
        <translation>Para leer códigos hace falta la biblioteca zbar, que no está instalada. Instale el paquete %1 y vuelva a intentarlo.

%2</translation>
    </message>
    <message>
        <source>No QR code was found in the picture.</source>
        <translation>No se ha encontrado ningún código QR en la imagen.</translation>
    </message>
    <message>
        <source>The picture holds %1 QR codes. Which one do you want?</source>
        <translation>La imagen contiene %1 códigos QR. ¿Cuál quiere?</translation>
    </message>
    <message>
        <source>%1 cannot be read as a picture: %2</source>
        <translation>No se puede leer %1 como imagen: %2</translation>
    </message>
    <message>
        <source>Read code from picture</source>
        <translation>Leer código de una imagen</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>El portapapeles no contiene ninguna imagen.</translation>
    </message>
    <message>
        <source>nombre del qr</source>
        <translation>Nombre del código QR</translation>
    </message>
    <message>
        <source>nombre:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Save JPEG</source>
        <translation>Guardar JPEG</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Quiere reemplazarlo?</translation>
    </message>
    <message>
        <source>New &amp;Wi-Fi network…</source>
        <translation>Nueva red &amp;Wi-Fi…</translation>
    </message>
    <message>
        <source>New co&amp;ntact…</source>
        <translation>Nuevo &amp;contacto…</translation>
    </message>
    <message>
        <source>New e&amp;vent…</source>
        <translation>Nuevo e&amp;vento…</translation>
    </message>
    <message>
        <source>New e-ma&amp;il…</source>
        <translation>Nuevo c&amp;orreo electrónico…</translation>
    </message>
    <message>
        <source>New &amp;SMS…</source>
        <translation>Nuevo &amp;SMS…</translation>
    </message>
    <message>
        <source>New &amp;phone call…</source>
        <translation>Nueva llamada &amp;telefónica…</translation>
    </message>
    <message>
        <source>New l&amp;ocation…</source>
        <translation>Nueva &amp;ubicación…</translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation>&amp;Editar…</translation>
    </message>
    <message>
        <source>&amp;Edit %1…</source>
        <translation>&amp;Editar %1…</translation>
    </message>
    <message>
        <source>E&amp;ncoding</source>
        <translation>Co&amp;dificación</translation>
    </message>
    <message>
        <source>&amp;Quiet zone</source>
        <translation>&amp;Zona de silencio</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Salir de %1</translation>
    </message>
    <message>
        <source>The text has not been saved or copied. Quit and lose it?</source>
        <translation>El texto no se ha guardado ni copiado. ¿Salir y perderlo?</translation>
    </message>
    <message>
        <source>&amp;Stay</source>
        <translation>&amp;Quedarse</translation>
    </message>
    <message>
        <source>The QR code holds nothing, so it is not copied.
%1</source>
        <translation>El código QR no contiene nada, así que no se copia.
%1</translation>
    </message>
    <message>
        <source>%1 cannot be saved as a .%2 file. Use a name that ends in %3.</source>
        <translation>%1 no se puede guardar como archivo .%2. Use un nombre que termine en %3.</translation>
    </message>
    <message>
        <source>Quiet zone “%1” is not used: it is not a number. The code has %2.</source>
        <translation>La zona de silencio «%1» no se usa: no es un número. El código lleva %2.</translation>
    </message>
    <message>
        <source>Quiet zone %1 is not used: it is outside 0 to %2. The code has %3.</source>
        <translation>La zona de silencio %1 no se usa: está fuera de 0 a %2. El código lleva %3.</translation>
    </message>
    <message>
        <source>%1 is too large to read: %2 × %3 pixels, at most %4 megapixels are read.</source>
        <translation>%1 es demasiado grande para leerla: %2 × %3 píxeles; se leen como mucho %4 megapíxeles.</translation>
    </message>
</context>
<context>
    <name>tavolux::TPayloadDialog</name>
    <message>
        <source>Network name (SSID)</source>
        <translation>Nombre de la red (SSID)</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Seguridad</translation>
    </message>
    <message>
        <source>Hidden network</source>
        <translation>Red oculta</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Organisation</source>
        <translation>Organización</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Cargo</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Página web</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Empieza</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Número de teléfono</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>WPA/WPA2</source>
        <translation>WPA/WPA2</translation>
    </message>
    <message>
        <source>WPA3</source>
        <translation>WPA3</translation>
    </message>
    <message>
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message>
        <source>None (open network)</source>
        <translation>Ninguna (red abierta)</translation>
    </message>
    <message>
        <source>required</source>
        <translation>obligatorio</translation>
    </message>
    <message>
        <source>holds a character it cannot take</source>
        <translation>contiene un carácter no admitido</translation>
    </message>
    <message>
        <source>not in the right form</source>
        <translation>no tiene la forma correcta</translation>
    </message>
    <message>
        <source>out of range</source>
        <translation>fuera de rango</translation>
    </message>
    <message>
        <source>ends before it starts</source>
        <translation>termina antes de empezar</translation>
    </message>
    <message>
        <source>Wi-Fi network</source>
        <translation>Red Wi-Fi</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Phone call</source>
        <translation>Llamada</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>open</source>
        <translation>abierta</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>oculta</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Editar %1</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Obligatorio</translation>
    </message>
    <message>
        <source>No problems</source>
        <translation>Sin problemas</translation>
    </message>
    <message>
        <source>an open network has no password: choose its security, or leave the password empty</source>
        <translation>una red abierta no tiene contraseña: elija su seguridad o deje la contraseña vacía</translation>
    </message>
    <message>
        <source>give a time zone (Z or +01:00) at both the start and the end, or at neither</source>
        <translation>indique una zona horaria (Z o +01:00) tanto al inicio como al final, o en ninguno</translation>
    </message>
    <message>
        <source>does not go with the other fields</source>
        <translation>no concuerda con los demás campos</translation>
    </message>
    <message>
        <source>, copy to %1</source>
        <translation>, copia a %1</translation>
    </message>
    <message>
        <source>, blind copy to %1</source>
        <translation>, copia oculta a %1</translation>
    </message>
</context>
<context>
    <name>tavolux::platform::EFCreateError</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>No se puede crear el archivo &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>tavolux::platform::SystemError</name>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operación no permitida</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No existe el archivo o el directorio</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No queda espacio en el dispositivo</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>El archivo ya existe</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Es un directorio</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>No es un directorio</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Error de entrada/salida</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Archivo demasiado grande</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Dispositivo o recurso ocupado</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>No se puede asignar memoria</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Argumento no válido</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Enlace entre dispositivos no válido</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Demasiados niveles de enlaces simbólicos</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Cuota de disco superada</translation>
    </message>
</context>
</TS>
