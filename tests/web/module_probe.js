"use strict";
// Asks the page's WebAssembly module, through the page's own CoreFile, what a test asks:
// node module_probe.js PAGE_MODULE.js PAGE_MODULE.wasm CORE_FILE.js REQUEST.json
// REQUEST: {"files": [{"path", "name", "format", "draw": [[index, options, out]],
//           "encode": [[index, form, out]]}], "open_sizes": [size]}. Pictures are written
// as RGBA bytes, drawn with CoreFile.draw's options, encoded images as they are; printed:
// for each file its listing or refusal and each failure, and what opening a file of each
// size gave; and the code pages that the module has fonts of.
const fs = require("fs");

async function main() {
    const [modulePath, wasmPath, coreFilePath, requestPath] = process.argv.slice(2);
    const PanoclipModule = require(modulePath);
    const {CoreFile, fontCodePages} = require(coreFilePath);
    const core = await PanoclipModule({wasmBinary: fs.readFileSync(wasmPath)});
    const request = JSON.parse(fs.readFileSync(requestPath, "utf8"));
    const answers = [];
    for (const asked of request.files) {
        const file = new CoreFile(core, asked.name, fs.readFileSync(asked.path));
        const answer = {failures: {}};
        const attempt = (out, work) => {
            try {
                fs.writeFileSync(out, work());
            } catch (error) {
                answer.failures[out] = error.message;
            }
        };
        try {
            answer.listing = file.list(asked.format || "");
        } catch (error) {
            answer.refused = error.message;
        }
        for (const [index, options, out] of asked.draw || []) {
            attempt(out, () => {
                const picture = file.draw(index, options);
                return Buffer.from(picture.rgba.buffer, picture.rgba.byteOffset, picture.rgba.length);
            });
        }
        for (const [index, form, out] of asked.encode || []) attempt(out, () => file.encode(index, form));
        file.close();
        answers.push(answer);
    }
    // Files of these sizes opened without their bytes: the module's message, or null.
    const opened = (request.open_sizes || []).map(size => {
        const handle = core._open_file(size);
        if (!handle) return core.UTF8ToString(core._last_error());
        core._close_file(handle);
        return null;
    });
    process.stdout.write(JSON.stringify({files: answers, opened, codePages: fontCodePages(core)}));
}

main().catch(error => {
    process.stderr.write(`${error.stack}\n`);
    process.exit(1);
});
