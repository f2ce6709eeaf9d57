// Labels of one purchase bill's view, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  purchaseView: {
    pdf: 'PDF', noLines: 'Add at least one item first', pdfFailed: 'Could not create the PDF',
    title: 'Purchase Invoice', view: 'View', tdsApply: 'Apply TDS Deduction', tdsSection: 'TDS Section', tdsRate: 'TDS Rate (%)', tdsDeducted: 'TDS Deducted:', netPayable: 'Net Payable:', tdsNoPan: '⚠️ Supplier PAN missing/invalid — using this section\'s "no PAN" rate from Settings. You can change the rate below.', limitReached: 'This supplier\'s purchases this financial year (₹{{total}}) have reached the yearly limit you set (₹{{limit}}) for this section.', limitNear: 'This supplier\'s purchases this financial year (₹{{total}}) are close to the yearly limit you set (₹{{limit}}).', template: 'Template', importExcel: 'Import Excel', templateFailed: 'Failed to download template', importedN: 'Successfully imported {{n}} items from Excel', readFailed: 'Could not read Excel file. Please ensure it is a valid format.', noRows: 'No rows found in the imported file', noItems: 'No valid items found in the file. Ensure the "Product Name" column is filled.', pdfSaved: 'Purchase invoice PDF saved', billFrom: 'Bill from', supplier: 'Supplier', item: 'Item', qty: 'Qty', gst: 'GST%', amount: 'Amount', status: 'Status',
    taxable: 'Taxable:', gstTotal: 'GST:', total: 'Total:', due: 'Due:', unpaid: 'UNPAID', paid: 'PAID', partial: 'PARTIAL {{amount}}', stockAdded: 'Stock added', stockOn: 'Stock added on {{date}}',
    sales: 'Sales', service: 'Service', daily: 'Daily', standard: 'Standard', addStock: 'Add Stock', stockDone: 'Stock Added', payToSupplier: 'Pay to Supplier', pay: 'Pay',
    share: 'Share', shareTitle: 'Purchase Invoice {{no}}', shareSubject: 'Purchase Invoice from {{store}}', shareStatement: 'Share Statement', statementNo: 'Statement {{from}} to {{to}}',
    statementTitle: 'Supplier Statement — {{name}}', statementSubject: 'Supplier Statement from {{store}}', download: 'Download PDF', noPhone: 'No phone number found for supplier', askPhone: 'Please enter a WhatsApp/mobile number to share this invoice:',
    badPhone: 'Invalid phone number. Please enter a valid 10-digit mobile number.', phone: 'WhatsApp / mobile number', send: 'Send on WhatsApp', opened: 'WhatsApp opened! Tap send to share.',
    shareFailed: 'Could not open WhatsApp', paidDaily: 'Daily supplier payment registered successfully', payFailed: 'Failed to register supplier payment', nothingDue: 'No balance left to pay.',
    shade: 'Shade: {{v}}', size: 'Size: {{v}}', colour: 'Colour: {{v}}',
  },
};
const hi = {
  purchaseView: {
    pdf: 'PDF', noLines: 'पहले कम से कम एक वस्तु जोड़ें', pdfFailed: 'PDF नहीं बन सका',
    title: 'खरीद बिल', view: 'देखें', tdsApply: 'TDS कटौती लगाएँ', tdsSection: 'TDS धारा', tdsRate: 'TDS दर (%)', tdsDeducted: 'TDS कटा:', netPayable: 'कुल देय:', tdsNoPan: '⚠️ सप्लायर का PAN नहीं है/गलत है — सेटिंग्स से इस धारा की "बिना PAN" दर ली जा रही है। आप नीचे दर बदल सकते हैं।', limitReached: 'इस वित्त वर्ष में इस सप्लायर की खरीद (₹{{total}}) इस धारा की आपकी तय सालाना सीमा (₹{{limit}}) तक पहुँच गई है।', limitNear: 'इस वित्त वर्ष में इस सप्लायर की खरीद (₹{{total}}) आपकी तय सालाना सीमा (₹{{limit}}) के करीब है।', template: 'टेम्पलेट', importExcel: 'Excel से लाएँ', templateFailed: 'टेम्पलेट डाउनलोड नहीं हुआ', importedN: 'Excel से {{n}} वस्तुएँ आ गईं', readFailed: 'Excel फ़ाइल पढ़ी नहीं जा सकी। कृपया सही फ़ॉर्मेट देखें।', noRows: 'फ़ाइल में कोई पंक्ति नहीं मिली', noItems: 'फ़ाइल में कोई सही वस्तु नहीं मिली। "Product Name" कॉलम भरा होना चाहिए।', pdfSaved: 'खरीद बिल का PDF सहेजा गया', billFrom: 'बिल किसका', supplier: 'सप्लायर', item: 'वस्तु', qty: 'मात्रा', gst: 'GST%', amount: 'राशि', status: 'स्थिति',
    taxable: 'कर योग्य:', gstTotal: 'GST:', total: 'कुल:', due: 'बकाया:', unpaid: 'बकाया', paid: 'भुगतान हुआ', partial: 'आंशिक {{amount}}', stockAdded: 'स्टॉक जोड़ा गया', stockOn: '{{date}} को स्टॉक जोड़ा गया',
    sales: 'बिक्री', service: 'सर्विस', daily: 'दैनिक', standard: 'स्टैंडर्ड', addStock: 'स्टॉक जोड़ें', stockDone: 'स्टॉक जोड़ा गया', payToSupplier: 'सप्लायर को भुगतान', pay: 'भुगतान',
    share: 'शेयर करें', shareTitle: 'खरीद बिल {{no}}', shareSubject: '{{store}} से खरीद बिल', shareStatement: 'स्टेटमेंट भेजें', statementNo: 'स्टेटमेंट {{from}} से {{to}}',
    statementTitle: 'सप्लायर स्टेटमेंट — {{name}}', statementSubject: '{{store}} से सप्लायर स्टेटमेंट', download: 'PDF डाउनलोड करें', noPhone: 'सप्लायर का फ़ोन नंबर नहीं मिला', askPhone: 'यह बिल भेजने के लिए WhatsApp/मोबाइल नंबर डालें:',
    badPhone: 'गलत फ़ोन नंबर। कृपया सही 10 अंकों का मोबाइल नंबर डालें।', phone: 'WhatsApp / मोबाइल नंबर', send: 'WhatsApp पर भेजें', opened: 'WhatsApp खुल गया! भेजने के लिए टैप करें।',
    shareFailed: 'WhatsApp नहीं खुल सका', paidDaily: 'दैनिक सप्लायर भुगतान दर्ज हुआ', payFailed: 'सप्लायर भुगतान दर्ज नहीं हो सका', nothingDue: 'चुकाने के लिए कोई बकाया नहीं है।',
    shade: 'शेड: {{v}}', size: 'साइज़: {{v}}', colour: 'रंग: {{v}}',
  },
};
const kn = {
  purchaseView: {
    pdf: 'PDF', noLines: 'ಮೊದಲು ಕನಿಷ್ಠ ಒಂದು ವಸ್ತುವನ್ನು ಸೇರಿಸಿ', pdfFailed: 'PDF ರಚಿಸಲು ಆಗಲಿಲ್ಲ',
    title: 'ಖರೀದಿ ಬಿಲ್', view: 'ನೋಡಿ', tdsApply: 'TDS ಕಡಿತ ಅನ್ವಯಿಸಿ', tdsSection: 'TDS ಸೆಕ್ಷನ್', tdsRate: 'TDS ದರ (%)', tdsDeducted: 'TDS ಕಡಿತ:', netPayable: 'ನಿವ್ವಳ ಪಾವತಿ:', tdsNoPan: '⚠️ ಪೂರೈಕೆದಾರರ PAN ಇಲ್ಲ/ತಪ್ಪಾಗಿದೆ — ಸೆಟ್ಟಿಂಗ್ಸ್‌ನಿಂದ ಈ ಸೆಕ್ಷನ್‌ನ "PAN ಇಲ್ಲದ" ದರ ಬಳಸಲಾಗುತ್ತಿದೆ. ಕೆಳಗೆ ದರ ಬದಲಿಸಬಹುದು.', limitReached: 'ಈ ಆರ್ಥಿಕ ವರ್ಷದಲ್ಲಿ ಈ ಪೂರೈಕೆದಾರರಿಂದ ಖರೀದಿ (₹{{total}}) ಈ ಸೆಕ್ಷನ್‌ಗೆ ನೀವು ಇಟ್ಟ ವಾರ್ಷಿಕ ಮಿತಿ (₹{{limit}}) ತಲುಪಿದೆ.', limitNear: 'ಈ ಆರ್ಥಿಕ ವರ್ಷದಲ್ಲಿ ಈ ಪೂರೈಕೆದಾರರಿಂದ ಖರೀದಿ (₹{{total}}) ನೀವು ಇಟ್ಟ ವಾರ್ಷಿಕ ಮಿತಿ (₹{{limit}}) ಹತ್ತಿರದಲ್ಲಿದೆ.', template: 'ಟೆಂಪ್ಲೇಟ್', importExcel: 'Excel ನಿಂದ ತನ್ನಿ', templateFailed: 'ಟೆಂಪ್ಲೇಟ್ ಡೌನ್‌ಲೋಡ್ ಆಗಲಿಲ್ಲ', importedN: 'Excel ನಿಂದ {{n}} ವಸ್ತುಗಳು ಬಂದವು', readFailed: 'Excel ಫೈಲ್ ಓದಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಸರಿಯಾದ ಸ್ವರೂಪ ನೋಡಿ.', noRows: 'ಫೈಲ್‌ನಲ್ಲಿ ಯಾವುದೇ ಸಾಲು ಸಿಗಲಿಲ್ಲ', noItems: 'ಫೈಲ್‌ನಲ್ಲಿ ಸರಿಯಾದ ವಸ್ತು ಸಿಗಲಿಲ್ಲ. "Product Name" ಕಾಲಮ್ ತುಂಬಿರಬೇಕು.', pdfSaved: 'ಖರೀದಿ ಬಿಲ್ PDF ಉಳಿಸಲಾಗಿದೆ', billFrom: 'ಬಿಲ್ ನೀಡಿದವರು', supplier: 'ಪೂರೈಕೆದಾರ', item: 'ವಸ್ತು', qty: 'ಪ್ರಮಾಣ', gst: 'GST%', amount: 'ಮೊತ್ತ', status: 'ಸ್ಥಿತಿ',
    taxable: 'ತೆರಿಗೆಗೆ ಒಳಪಡುವ:', gstTotal: 'GST:', total: 'ಒಟ್ಟು:', due: 'ಬಾಕಿ:', unpaid: 'ಬಾಕಿ', paid: 'ಪಾವತಿಯಾಗಿದೆ', partial: 'ಭಾಗಶಃ {{amount}}', stockAdded: 'ಸ್ಟಾಕ್ ಸೇರಿಸಲಾಗಿದೆ', stockOn: '{{date}} ರಂದು ಸ್ಟಾಕ್ ಸೇರಿಸಲಾಗಿದೆ',
    sales: 'ಮಾರಾಟ', service: 'ಸೇವೆ', daily: 'ದೈನಂದಿನ', standard: 'ಸ್ಟ್ಯಾಂಡರ್ಡ್', addStock: 'ಸ್ಟಾಕ್ ಸೇರಿಸಿ', stockDone: 'ಸ್ಟಾಕ್ ಸೇರಿಸಲಾಗಿದೆ', payToSupplier: 'ಪೂರೈಕೆದಾರರಿಗೆ ಪಾವತಿ', pay: 'ಪಾವತಿಸಿ',
    share: 'ಹಂಚಿಕೊಳ್ಳಿ', shareTitle: 'ಖರೀದಿ ಬಿಲ್ {{no}}', shareSubject: '{{store}} ಇಂದ ಖರೀದಿ ಬಿಲ್', shareStatement: 'ಸ್ಟೇಟ್‌ಮೆಂಟ್ ಹಂಚಿ', statementNo: 'ಸ್ಟೇಟ್‌ಮೆಂಟ್ {{from}} ರಿಂದ {{to}}',
    statementTitle: 'ಪೂರೈಕೆದಾರ ಸ್ಟೇಟ್‌ಮೆಂಟ್ — {{name}}', statementSubject: '{{store}} ಇಂದ ಪೂರೈಕೆದಾರ ಸ್ಟೇಟ್‌ಮೆಂಟ್', download: 'PDF ಡೌನ್‌ಲೋಡ್ ಮಾಡಿ', noPhone: 'ಪೂರೈಕೆದಾರರ ಫೋನ್ ಸಂಖ್ಯೆ ಸಿಗಲಿಲ್ಲ', askPhone: 'ಈ ಬಿಲ್ ಕಳುಹಿಸಲು WhatsApp/ಮೊಬೈಲ್ ಸಂಖ್ಯೆ ನಮೂದಿಸಿ:',
    badPhone: 'ತಪ್ಪಾದ ಫೋನ್ ಸಂಖ್ಯೆ. ದಯವಿಟ್ಟು ಸರಿಯಾದ 10 ಅಂಕೆಯ ಮೊಬೈಲ್ ಸಂಖ್ಯೆ ನಮೂದಿಸಿ.', phone: 'WhatsApp / ಮೊಬೈಲ್ ಸಂಖ್ಯೆ', send: 'WhatsApp ನಲ್ಲಿ ಕಳುಹಿಸಿ', opened: 'WhatsApp ತೆರೆಯಿತು! ಕಳುಹಿಸಲು ಟ್ಯಾಪ್ ಮಾಡಿ.',
    shareFailed: 'WhatsApp ತೆರೆಯಲಾಗಲಿಲ್ಲ', paidDaily: 'ದೈನಂದಿನ ಪೂರೈಕೆದಾರ ಪಾವತಿ ದಾಖಲಾಯಿತು', payFailed: 'ಪೂರೈಕೆದಾರ ಪಾವತಿ ದಾಖಲಿಸಲು ಆಗಲಿಲ್ಲ', nothingDue: 'ಪಾವತಿಸಲು ಯಾವುದೇ ಬಾಕಿ ಇಲ್ಲ.',
    shade: 'ಶೇಡ್: {{v}}', size: 'ಗಾತ್ರ: {{v}}', colour: 'ಬಣ್ಣ: {{v}}',
  },
};

addTranslations({ en, hi, kn });
