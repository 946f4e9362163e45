"use strict";
// The files opened in the module, the tool's core compiled to WebAssembly: what the page
// and the tests of the module ask of it, in JavaScript's terms.

// `work` given each text as a C string in the module's memory.
function withStrings(module, texts, work) {
    const pointers = texts.map(text => {
        const size = module.lengthBytesUTF8(text) + 1;
        const pointer = module._malloc(size);
        module.stringToUTF8(text, pointer, size);
        return pointer;
    });
    try {
        return work(...pointers);
    } finally {
        pointers.forEach(pointer => module._free(pointer));
    }
}

// The code pages that the module has a font of, as numbers.
function fontCodePages(module) {
    return module.UTF8ToString(module._font_code_pages()).split(" ").map(Number);
}

// One opened file, its bytes in the module's memory until close().
class CoreFile {
    constructor(module, name, bytes) {
        this.module = module;
        this.name = name;
        this.handle = this.checked(module._open_file(bytes.length));
        module.HEAPU8.set(bytes, module._file_bytes(this.handle));
    }

    // The module's answer, or its message thrown when it has none.
    checked(result) {
        if (!result) throw new Error(this.module.UTF8ToString(this.module._last_error()));
        return result;
    }

    // {kind, images: [{caption, damage}]}, the file read as `format` ("", "ans", "asc") gives.
    list(format) {
        const text = withStrings(this.module, [this.name, format],
            (name, form) => this.module.UTF8ToString(this.checked(this.module._list_file(this.handle, name, form))));
        const [kind, ...lines] = text.slice(0, -1).split("\n");
        return {kind, images: lines.map(line => {
            const [caption, damage] = line.split("\t");
            return {caption, damage};
        })};
    }

    // Image `index` drawn with `options` {cellWidth, ice, crop, codePage}, as render's
    // --columns, --ice, --crop and --codepage: its size, its colour numbers and its RGBA
    // pixels, as views of the module's memory that hold until the next call.
    draw(index, options) {
        const m = this.module;
        const picture = this.checked(m._draw_image(this.handle, index, options.cellWidth, options.ice, options.crop,
                                                   options.codePage));
        const width = m._picture_width(picture), height = m._picture_height(picture);
        const pixels = width * height;
        return {width, height,
                colours: m.HEAPU8.subarray(m._picture_colours(picture), m._picture_colours(picture) + pixels),
                rgba: new Uint8ClampedArray(m.HEAPU8.buffer, m._picture_rgba(picture), 4 * pixels)};
    }

    // The 16 colours' red, green and blue bytes.
    palette() {
        const at = this.module._palette();
        return this.module.HEAPU8.slice(at, at + 48);
    }

    // Image `index` in `form` ("ans" or "asc"), a copy of the module's bytes.
    encode(index, form) {
        const m = this.module;
        const at = withStrings(m, [form], format => this.checked(m._encode_image(this.handle, index, format)));
        return m.HEAPU8.slice(at, at + m._encoded_size());
    }

    close() {
        this.module._close_file(this.handle);
    }
}

// Under node, for the tests of the module.
if (typeof module === "object") module.exports = {CoreFile, fontCodePages};
