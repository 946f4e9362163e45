"use strict";
// PNG files of a picture's colour numbers, as `panoclip render` writes them: 8-bit
// indices into the 16 colours' palette, deflated by the browser's CompressionStream.

const pngSignature = [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A];
const pngPaletteColourType = 3;
const pngBitDepth = 8;

const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
    }
    return table;
})();

function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
}

// A chunk: its length, its type and body, and their CRC.
function pngChunk(type, body) {
    const chunk = new Uint8Array(12 + body.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, body.length);
    for (let i = 0; i < 4; i++) chunk[4 + i] = type.charCodeAt(i);
    chunk.set(body, 8);
    view.setUint32(8 + body.length, crc32(chunk.subarray(4, 8 + body.length)));
    return chunk;
}

const canWritePalettePng = typeof CompressionStream === "function";

// The PNG of `colours` (width x height colour numbers, copied before this returns its
// promise) in `palette` (the colours' red, green and blue bytes).
function palettePng(width, height, colours, palette) {
    const rows = new Uint8Array(height * (width + 1));  // each row after its filter byte, 0: none
    for (let y = 0; y < height; y++) rows.set(colours.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header[8] = pngBitDepth;
    header[9] = pngPaletteColourType;
    const deflated = new Blob([rows]).stream().pipeThrough(new CompressionStream("deflate"));
    return new Response(deflated).arrayBuffer().then(data => new Blob([
        new Uint8Array(pngSignature), pngChunk("IHDR", header), pngChunk("PLTE", palette),
        pngChunk("IDAT", new Uint8Array(data)), pngChunk("IEND", new Uint8Array(0))], {type: "image/png"}));
}
