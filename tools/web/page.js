"use strict";
// The page: each file chosen or dropped is handed to the module, the tool's core, which
// lists its images as `info` does; each image is a figure whose screen is drawn as it
// comes near the view, and saved as PNG, ANS or ASC as `render` and `encode` make them.

const canvasLimit = 48;
// Screens are drawn a view's height ahead and let go further away than that.
const nearTheView = "100% 0px";
const savedNumberDigits = 3;

const statusLine = document.getElementById("status");
const shownFiles = document.getElementById("shown-files");
const fileInput = document.getElementById("files");
const nineColumns = document.getElementById("nine-columns");
const iceColours = document.getElementById("ice");
const cropToBlock = document.getElementById("crop");
const codePage = document.getElementById("code-page");
const readAs = document.getElementById("read-as");
const figureTemplate = document.getElementById("figure-template").content.firstElementChild;

function base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
}

// The module, started from the bytes in this page: its loader fetches nothing.
const core = PanoclipModule({wasmBinary: base64Bytes(pageModuleWasm)});

// How the pictures are drawn, as render's options: --columns 9, --ice, --crop and
// --codepage N.
function pictureOptions() {
    return {cellWidth: nineColumns.checked ? 9 : 8, ice: iceColours.checked, crop: cropToBlock.checked,
            codePage: Number(codePage.value)};
}

// The code pages to choose from, those the module has a font of; the first, 437, at first.
function offerCodePages(module) {
    codePage.replaceChildren(...fontCodePages(module).map(number => new Option(String(number), String(number))));
}

// ---- Screens drawn near the view, from a bounded pool of canvases.

const pool = new CanvasPool(canvasLimit);
const waitingScreens = new Set();  // near the view, waiting for a canvas
const lentScreens = new Set();  // holding one
const fileOfSection = new WeakMap();

function imageOf(element) {
    const figure = element.closest("figure");
    return {file: fileOfSection.get(figure.closest("section")), index: Number(figure.dataset.index), figure};
}

function showFigureMessage(figure, message) {
    let line = figure.querySelector(".message");
    if (!line) {
        line = document.createElement("span");
        line.className = "message damage";
        line.setAttribute("role", "alert");
        figure.querySelector("figcaption").append(" ", line);
    }
    line.textContent = message;
}

function drawScreen(box, canvas) {
    const {file, index, figure} = imageOf(box);
    try {
        const picture = file.draw(index, pictureOptions());
        canvas.width = picture.width;
        canvas.height = picture.height;
        canvas.getContext("2d").putImageData(new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
        // An ANS or ASC file's page may be taller or wider than a screen, and a block
        // smaller: its box takes the picture's shape, and keeps it while its canvas is away.
        box.style.aspectRatio = `${picture.width} / ${picture.height}`;
        box.style.maxWidth = `${picture.width}px`;
    } catch (error) {
        showFigureMessage(figure, error.message);
    }
}

function distanceFromView(box) {
    const place = box.getBoundingClientRect();
    return Math.max(0, -place.bottom, place.top - innerHeight);
}

// The canvas of the lent screen farthest from the view, when it is out of view; that
// screen waits again.
function reclaimFarthestCanvas() {
    let farthest = null;
    for (const box of lentScreens) {
        if (distanceFromView(box) > (farthest ? distanceFromView(farthest) : 0)) farthest = box;
    }
    if (!farthest) return null;
    lentScreens.delete(farthest);
    waitingScreens.add(farthest);
    return farthest.firstChild;
}

// Draws the screen in a canvas of the pool's; one in view takes the canvas of one out of
// view when the pool has none left.
function lendCanvas(box) {
    if (box.firstChild) return;
    const canvas = pool.take() ?? (distanceFromView(box) === 0 ? reclaimFarthestCanvas() : null);
    if (!canvas) {
        waitingScreens.add(box);
        return;
    }
    waitingScreens.delete(box);
    lentScreens.add(box);
    box.append(canvas);
    drawScreen(box, canvas);
}

function releaseCanvas(box) {
    waitingScreens.delete(box);
    if (!box.firstChild) return;
    lentScreens.delete(box);
    pool.give(box.firstChild);
    const waiting = [...waitingScreens];
    const next = waiting.find(screen => distanceFromView(screen) === 0) ?? waiting[0];
    if (next) lendCanvas(next);
}

// Screens near the view are drawn, and let go when far away; one that comes into view
// is drawn even when every canvas is lent.
const nearObserver = new IntersectionObserver(entries => {
    for (const entry of entries) (entry.isIntersecting ? lendCanvas : releaseCanvas)(entry.target);
}, {rootMargin: nearTheView});
const viewObserver = new IntersectionObserver(entries => {
    for (const entry of entries) if (entry.isIntersecting) lendCanvas(entry.target);
});

function observeScreens(section) {
    for (const box of section.querySelectorAll(".screen")) {
        nearObserver.observe(box);
        viewObserver.observe(box);
    }
}

function forgetScreens(section) {
    for (const box of section.querySelectorAll(".screen")) {
        nearObserver.unobserve(box);
        viewObserver.unobserve(box);
        releaseCanvas(box);
    }
}

// ---- The files shown, each a section of figures.

function imageCount(count) {
    return `${count.toLocaleString("en")} ${count === 1 ? "image" : "images"}`;
}

function figureOf(index, image) {
    const figure = figureTemplate.cloneNode(true);
    figure.dataset.index = index;
    figure.querySelector(".caption").textContent = image.caption;
    if (image.damage) {
        figure.classList.add("damaged");
        figure.querySelector(".screen").remove();
        figure.querySelector(".saves").remove();
        showFigureMessage(figure, `damaged: ${image.damage}`);
    }
    return figure;
}

// Lists the section's file into it, in place of what it showed; the number of images.
function listInto(section) {
    const file = fileOfSection.get(section);
    forgetScreens(section);
    const heading = document.createElement("h2");
    let listing;
    try {
        listing = file.list(readAs.value);
    } catch (error) {
        heading.textContent = file.name;
        const refusal = document.createElement("p");
        refusal.className = "refused";
        refusal.setAttribute("role", "alert");
        refusal.textContent = error.message;
        section.replaceChildren(heading, refusal);
        return 0;
    }
    const damaged = listing.images.filter(image => image.damage).length;
    heading.textContent = `${file.name}: ${listing.kind}, ${imageCount(listing.images.length)}` +
                          (damaged ? `, ${damaged.toLocaleString("en")} damaged` : "");
    const figures = listing.images.map((image, index) => figureOf(index, image));
    section.replaceChildren(heading, ...figures);
    observeScreens(section);
    return listing.images.length;
}

function shownSections() {
    return [...shownFiles.children];
}

function closeShownFiles() {
    for (const section of shownSections()) {
        forgetScreens(section);
        fileOfSection.get(section)?.close();
    }
    shownFiles.replaceChildren();
}

function sayShown(images) {
    const files = shownSections().length;
    statusLine.textContent = `${files} ${files === 1 ? "file" : "files"} shown, ${imageCount(images)}.`;
}

let latestChoice = 0;

// Shows `files` (a FileList) in place of those shown; a later choice made while these
// are read takes their place.
async function showFiles(files) {
    performance.mark("panoclip-files-chosen");
    const choice = ++latestChoice;
    const module = await core;
    if (choice !== latestChoice) return;
    closeShownFiles();
    let images = 0;
    for (const chosen of files) {
        const section = document.createElement("section");
        shownFiles.append(section);
        try {
            const bytes = new Uint8Array(await chosen.arrayBuffer());
            if (choice !== latestChoice) return;
            fileOfSection.set(section, new CoreFile(module, chosen.name, bytes));
        } catch (error) {
            const heading = document.createElement("h2");
            heading.textContent = chosen.name;
            const refusal = document.createElement("p");
            refusal.className = "refused";
            refusal.textContent = `${chosen.name}: the file could not be read (${error.message})`;
            section.replaceChildren(heading, refusal);
            continue;
        }
        images += listInto(section);
    }
    sayShown(images);
    // How long choosing files took to list them, up to the frame that shows them.
    requestAnimationFrame(() => performance.measure("panoclip-files-listed", "panoclip-files-chosen"));
}

function relistShownFiles() {
    if (!shownFiles.children.length) return;
    let images = 0;
    for (const section of shownSections()) {
        if (fileOfSection.has(section)) images += listInto(section);
    }
    sayShown(images);
}

// The screens drawn again with the options chosen; those away from the view take a
// screen's shape until they are drawn.
function redrawShownScreens() {
    shownFiles.style.setProperty("--picture-width", pictureOptions().cellWidth * 80);
    for (const box of shownFiles.querySelectorAll(".screen")) {
        if (box.firstChild) drawScreen(box, box.firstChild);
        else box.style.aspectRatio = box.style.maxWidth = "";
    }
}

// ---- Saving an image as PNG, ANS or ASC.

// NAME-003.ext after the file's name without its extension, as `--all` names files.
function savedName(file, index, extension) {
    const dot = file.name.lastIndexOf(".");
    const stem = dot > 0 ? file.name.slice(0, dot) : file.name;
    return `${stem}-${String(index + 1).padStart(savedNumberDigits, "0")}.${extension}`;
}

function canvasPng(picture) {
    const canvas = document.createElement("canvas");
    canvas.width = picture.width;
    canvas.height = picture.height;
    canvas.getContext("2d").putImageData(new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
    return new Promise(resolve => canvas.toBlob(resolve, "image/png"));
}

function pictureFile(file, index) {
    const picture = file.draw(index, pictureOptions());
    // Without CompressionStream the canvas's own PNG: the same pixels, in RGBA.
    if (!canWritePalettePng) return canvasPng(picture);
    return palettePng(picture.width, picture.height, picture.colours, file.palette());
}

function download(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    // The download has its own reference to the blob by then.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

async function save(figure, form) {
    const {file, index} = imageOf(figure);
    const blob = form === "png" ? await pictureFile(file, index)
                                : new Blob([file.encode(index, form)], {type: "application/octet-stream"});
    download(savedName(file, index, form), blob);
}

// ---- The page's controls.

shownFiles.addEventListener("click", event => {
    const button = event.target.closest("button[data-save]");
    if (!button) return;
    const figure = button.closest("figure");
    save(figure, button.dataset.save).catch(error => showFigureMessage(figure, error.message));
});

fileInput.addEventListener("change", () => {
    if (fileInput.files.length) showFiles(fileInput.files);
});
readAs.addEventListener("change", relistShownFiles);
nineColumns.addEventListener("change", redrawShownScreens);
iceColours.addEventListener("change", redrawShownScreens);
cropToBlock.addEventListener("change", redrawShownScreens);
codePage.addEventListener("change", redrawShownScreens);

document.addEventListener("dragover", event => {
    if (!event.dataTransfer.types.includes("Files")) return;
    event.preventDefault();
    document.body.classList.add("dragging");
});
document.addEventListener("dragleave", event => {
    if (!event.relatedTarget) document.body.classList.remove("dragging");
});
document.addEventListener("drop", event => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    if (event.dataTransfer.files.length) showFiles(event.dataTransfer.files);
});

core.then(module => {
    offerCodePages(module);
    document.body.dataset.ready = "";
}, error => {
    fileInput.disabled = true;
    statusLine.textContent = `This browser cannot run the page's WebAssembly: ${error}`;
});
