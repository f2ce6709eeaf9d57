// Messages of the products screen's saves, scans, stock moves and exports, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  productToasts: {
    variantStockCompany: 'Variant stock updated for this company', variantStock: 'Updated stock for {{n}} variants!', stockFailed: 'Failed to update stock',
    pickForBarcodes: 'Select products to generate barcodes.', fixRecords: 'Fix Records', fixed: 'Fixed {{n}} damaged record(s)',
    loadedLine: 'Loaded "{{name}}" ({{qty}} {{unit}}) from purchase bill',
    barcodeUsed: 'Barcode already used on: {{name}}', updatedExisting: 'Updated existing product "{{name}}" (Stock: {{old}} + {{added}} = {{total}})',
    purchaseCreated: 'Purchase invoice created for {{vendor}} (+{{added}})', purchaseFailed: 'Failed to create purchase invoice for {{vendor}}',
    pdfDownloaded: 'PDF downloaded: {{file}}', pdfFailed: 'Could not create the PDF',
    ambiguous: 'More than one product matches "{{code}}": {{names}}. Scan again or pick the product.',
    newBarcode: 'New barcode {{code}} — fill the details and Save to add it to stock', foundVariant: 'Found variant: {{name}}', found: 'Found: {{name}}',
    scanError: 'Error scanning barcode', fieldUpdated: '{{label}} updated', fieldFailed: 'Failed to update {{label}}', field: 'Field',
    transferRefused: 'Transfer of {{qty}} {{name}} was refused: {{reason}}', transferDone: 'Queued transfer of {{qty}} {{name}} done',
    openingSaved: 'Opening stock saved — {{no}}',
  },
};

const hi: typeof en = {
  productToasts: {
    variantStockCompany: 'इस कंपनी का वैरिएंट स्टॉक अपडेट हुआ', variantStock: '{{n}} वैरिएंट का स्टॉक अपडेट हुआ!', stockFailed: 'स्टॉक अपडेट नहीं हो सका',
    pickForBarcodes: 'बारकोड बनाने के लिए उत्पाद चुनें।', fixRecords: 'रिकॉर्ड ठीक करें', fixed: '{{n}} खराब रिकॉर्ड ठीक किए गए',
    loadedLine: 'खरीद बिल से "{{name}}" ({{qty}} {{unit}}) लाया गया',
    barcodeUsed: 'बारकोड पहले से इस पर है: {{name}}', updatedExisting: 'मौजूदा उत्पाद "{{name}}" अपडेट हुआ (स्टॉक: {{old}} + {{added}} = {{total}})',
    purchaseCreated: '{{vendor}} के लिए खरीद इनवॉइस बना (+{{added}})', purchaseFailed: '{{vendor}} के लिए खरीद इनवॉइस नहीं बन सका',
    pdfDownloaded: 'PDF डाउनलोड हुआ: {{file}}', pdfFailed: 'PDF नहीं बन सका',
    ambiguous: '"{{code}}" से एक से ज़्यादा उत्पाद मिलते हैं: {{names}}। फिर से स्कैन करें या उत्पाद चुनें।',
    newBarcode: 'नया बारकोड {{code}} — विवरण भरें और स्टॉक में जोड़ने के लिए सहेजें', foundVariant: 'वैरिएंट मिला: {{name}}', found: 'मिला: {{name}}',
    scanError: 'बारकोड स्कैन करने में गड़बड़ी', fieldUpdated: '{{label}} अपडेट हुआ', fieldFailed: '{{label}} अपडेट नहीं हो सका', field: 'फ़ील्ड',
    transferRefused: '{{qty}} {{name}} का ट्रांसफ़र अस्वीकार हुआ: {{reason}}', transferDone: 'कतार में रखा {{qty}} {{name}} का ट्रांसफ़र पूरा हुआ',
    openingSaved: 'शुरुआती स्टॉक सहेजा गया — {{no}}',
  },
};

const kn: typeof en = {
  productToasts: {
    variantStockCompany: 'ಈ ಕಂಪನಿಯ ವೇರಿಯಂಟ್ ಸ್ಟಾಕ್ ನವೀಕರಿಸಲಾಗಿದೆ', variantStock: '{{n}} ವೇರಿಯಂಟ್‌ಗಳ ಸ್ಟಾಕ್ ನವೀಕರಿಸಲಾಗಿದೆ!', stockFailed: 'ಸ್ಟಾಕ್ ನವೀಕರಿಸಲಾಗಲಿಲ್ಲ',
    pickForBarcodes: 'ಬಾರ್‌ಕೋಡ್ ರಚಿಸಲು ಉತ್ಪನ್ನಗಳನ್ನು ಆಯ್ಕೆಮಾಡಿ.', fixRecords: 'ದಾಖಲೆಗಳನ್ನು ಸರಿಪಡಿಸಿ', fixed: '{{n}} ಹಾಳಾದ ದಾಖಲೆ(ಗಳನ್ನು) ಸರಿಪಡಿಸಲಾಗಿದೆ',
    loadedLine: 'ಖರೀದಿ ಬಿಲ್‌ನಿಂದ "{{name}}" ({{qty}} {{unit}}) ತರಲಾಗಿದೆ',
    barcodeUsed: 'ಬಾರ್‌ಕೋಡ್ ಈಗಾಗಲೇ ಇದರಲ್ಲಿ ಬಳಸಲಾಗಿದೆ: {{name}}', updatedExisting: 'ಇರುವ ಉತ್ಪನ್ನ "{{name}}" ನವೀಕರಿಸಲಾಗಿದೆ (ಸ್ಟಾಕ್: {{old}} + {{added}} = {{total}})',
    purchaseCreated: '{{vendor}} ಗಾಗಿ ಖರೀದಿ ಇನ್‌ವಾಯ್ಸ್ ರಚಿಸಲಾಗಿದೆ (+{{added}})', purchaseFailed: '{{vendor}} ಗಾಗಿ ಖರೀದಿ ಇನ್‌ವಾಯ್ಸ್ ರಚಿಸಲಾಗಲಿಲ್ಲ',
    pdfDownloaded: 'PDF ಡೌನ್‌ಲೋಡ್ ಆಯಿತು: {{file}}', pdfFailed: 'PDF ರಚಿಸಲಾಗಲಿಲ್ಲ',
    ambiguous: '"{{code}}" ಗೆ ಒಂದಕ್ಕಿಂತ ಹೆಚ್ಚು ಉತ್ಪನ್ನಗಳು ಹೊಂದುತ್ತವೆ: {{names}}. ಮತ್ತೆ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ ಅಥವಾ ಉತ್ಪನ್ನ ಆರಿಸಿ.',
    newBarcode: 'ಹೊಸ ಬಾರ್‌ಕೋಡ್ {{code}} — ವಿವರಗಳನ್ನು ತುಂಬಿ ಸ್ಟಾಕ್‌ಗೆ ಸೇರಿಸಲು ಉಳಿಸಿ', foundVariant: 'ವೇರಿಯಂಟ್ ಸಿಕ್ಕಿತು: {{name}}', found: 'ಸಿಕ್ಕಿತು: {{name}}',
    scanError: 'ಬಾರ್‌ಕೋಡ್ ಸ್ಕ್ಯಾನ್ ಮಾಡುವಾಗ ದೋಷ', fieldUpdated: '{{label}} ನವೀಕರಿಸಲಾಗಿದೆ', fieldFailed: '{{label}} ನವೀಕರಿಸಲಾಗಲಿಲ್ಲ', field: 'ಕ್ಷೇತ್ರ',
    transferRefused: '{{qty}} {{name}} ವರ್ಗಾವಣೆ ತಿರಸ್ಕೃತವಾಗಿದೆ: {{reason}}', transferDone: 'ಸರದಿಯಲ್ಲಿದ್ದ {{qty}} {{name}} ವರ್ಗಾವಣೆ ಮುಗಿದಿದೆ',
    openingSaved: 'ಆರಂಭಿಕ ಸ್ಟಾಕ್ ಉಳಿಸಲಾಗಿದೆ — {{no}}',
  },
};

addTranslations({ en, hi, kn });
