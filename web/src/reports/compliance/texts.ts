// Texts of the tax desk in the app's three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  compliance: {
    title: 'Compliance Dashboard', offline: 'Reports and downloads use this device’s saved records and work offline. Government submission can be done later.',
    month: 'Month', tabGst: 'GST', tabTds: 'TDS', readOnly: 'Your account cannot edit compliance records.', saving: 'Saving…',
    gstr3bTitle: 'GSTR-3B Compliance Dashboard', table31: 'Table 3.1: Outward Taxable Supplies', sales: 'Sales', table4: 'Table 4: Eligible ITC (All Other ITC)',
    purchases: 'Purchases & Expenses', taxable: 'Taxable Value', cgst: 'Central Tax (CGST)', sgst: 'State/UT Tax (SGST)', igst: 'Integrated Tax (IGST)',
    totalPayable: 'Total Tax Payable:', totalItc: 'Total ITC Available:', gstr1Title: 'GSTR-1 (Sales Return)',
    gstr1Hint: 'Generate the sales workbook from this store and company’s saved invoices for the selected month.', gstr1Download: 'Download GSTR-1 workbook (.xlsx)',
    draftTitle: 'GSTR-3B draft figures', draftHint: 'For your CA. This app does not file the return. The draft JSON is not an official return or a portal upload file.',
    draftDownload: 'Export draft GSTR-3B JSON', gstDisabled: 'GST Disabled', needGstin: 'Please add your GSTIN in Settings first', progress: 'Workbook progress',
    netPayable: 'Estimated Net GST Payable', netNote: 'Tax-head utilisation plus cash-only reverse charge, less available cash ledger; CA review required.',
    cashLine: 'Estimated additional cash: {{total}} ({{state}})', reviewed: 'reviewed draft', notReviewed: 'not reviewed',
    headsLine: 'IGST {{igst}} · CGST {{cgst}} · SGST {{sgst}}. RCM is paid in cash. No CGST/SGST cross-use.', saved: 'Saved {{file}}', failed: 'Download failed: {{message}}',
    tdsOffTitle: 'TDS Features Disabled', tdsOffBody: 'To enable tracking TDS on Purchase Invoices and Supplier Payouts under the new Income Tax Act, 2025, please toggle TDS on in Settings.',
    goSettings: 'Go to Settings', legacy: 'Purchase-only quarterly tools', totalDeducted: 'Total TDS Deducted', period: 'Period: {{quarter}} (FY {{fy}})', totalDeposited: 'Total TDS Deposited',
    throughChallans: 'Through recorded Challans', pending: 'Pending to Deposit', dueBy: 'Due by 7th of next month',
    late: 'Government Deposit Deadline Passed: You have {{count}} pending TDS deduction(s) that have not been linked to a deposited challan. Deductibles must be deposited by the 7th of the next month.',
    log: 'TDS Deductions Log', noDeductions: 'No TDS deductions found in this quarter.', challans: 'Deposited Challan Records', noChallans: 'No TDS challan records found.',
    record: 'Record Challan Deposit', excel: 'Excel Report', form140: 'Export Form 140 JSON', noPending: 'No pending TDS deductions to deposit in this quarter',
    noRecords: 'No TDS records to export for this quarter', noChallanForForm: 'Please record at least one challan deposit to export Form 140',
    excelDone: 'TDS Excel Report downloaded!', formDone: 'Form 140 JSON Export downloaded!', challanSaved: 'TDS Challan Recorded successfully', challanFailed: 'Failed to save TDS Challan',
    dialogHint: 'Enter the challan you paid on the income-tax department’s portal.', bsr: 'BSR Code (7 Digits) *', serial: 'Challan Serial No (5 Digits) *', depositDate: 'Deposit Date *',
    section: 'TDS Section Code', interest: 'Late Deposit Interest (Optional)', fees: 'Late Filing Fee (₹200/day Optional)', pick: 'Select Pending Deductions to Include in this Deposit:',
    selectedTax: 'Selected Tax Amount: ', interestFees: 'Interest + Fees: ', totalDeposit: 'Total Deposit', cancel: 'Cancel', saveChallan: 'Save Challan Record',
    problems: { bsr: 'BSR Code must be exactly 7 digits', serial: 'Challan Serial Number must be exactly 5 digits', none: 'Please select at least one TDS deduction to link' },
    cols: { date: 'Date', supplier: 'Supplier', pan: 'PAN', section: 'Section', taxable: 'Taxable Value', tds: 'TDS', status: 'Status', depositDate: 'Deposit Date', bsr: 'BSR Code',
      serial: 'Challan Serial No', taxAmount: 'Tax Amount', interestFees: 'Interest / Fees', total: 'Total Deposited', deductees: 'Deductees' },
    sections: { contractors: 'Sec 393 - Contractors', professional: 'Sec 393 - Professional', goods: 'Sec 393 - Goods', commission: 'Sec 393 - Commission' },
  },
};
type Texts = typeof en;

const hi: Texts = {
  compliance: {
    title: 'अनुपालन डैशबोर्ड', offline: 'रिपोर्ट और डाउनलोड इस डिवाइस के सहेजे रिकॉर्ड से, ऑफ़लाइन भी चलते हैं। सरकार को जमा बाद में कर सकते हैं।',
    month: 'महीना', tabGst: 'GST', tabTds: 'TDS', readOnly: 'आपका खाता अनुपालन रिकॉर्ड नहीं बदल सकता।', saving: 'सहेज रहे हैं…',
    gstr3bTitle: 'GSTR-3B अनुपालन डैशबोर्ड', table31: 'तालिका 3.1: बाहरी कर योग्य आपूर्ति', sales: 'बिक्री', table4: 'तालिका 4: पात्र ITC (अन्य सभी ITC)',
    purchases: 'खरीद और खर्च', taxable: 'कर योग्य मूल्य', cgst: 'केंद्रीय कर (CGST)', sgst: 'राज्य/UT कर (SGST)', igst: 'एकीकृत कर (IGST)',
    totalPayable: 'कुल देय कर:', totalItc: 'कुल उपलब्ध ITC:', gstr1Title: 'GSTR-1 (बिक्री रिटर्न)',
    gstr1Hint: 'चुने महीने के इस स्टोर और कंपनी के सहेजे बिलों से बिक्री वर्कबुक बनाएँ।', gstr1Download: 'GSTR-1 वर्कबुक डाउनलोड करें (.xlsx)',
    draftTitle: 'GSTR-3B मसौदा आँकड़े', draftHint: 'आपके CA के लिए। यह ऐप रिटर्न दाखिल नहीं करता। मसौदा JSON आधिकारिक रिटर्न या पोर्टल फ़ाइल नहीं है।',
    draftDownload: 'GSTR-3B मसौदा JSON निर्यात करें', gstDisabled: 'GST बंद है', needGstin: 'पहले सेटिंग्स में अपना GSTIN जोड़ें', progress: 'वर्कबुक प्रगति',
    netPayable: 'अनुमानित शुद्ध देय GST', netNote: 'कर-मद उपयोग और नकद रिवर्स चार्ज, उपलब्ध नकद खाते को घटाकर; CA जाँच ज़रूरी।',
    cashLine: 'अनुमानित अतिरिक्त नकद: {{total}} ({{state}})', reviewed: 'जाँचा मसौदा', notReviewed: 'जाँचा नहीं',
    headsLine: 'IGST {{igst}} · CGST {{cgst}} · SGST {{sgst}}। RCM नकद में। CGST/SGST आपस में नहीं।', saved: '{{file}} सहेजा गया', failed: 'डाउनलोड विफल: {{message}}',
    tdsOffTitle: 'TDS सुविधाएँ बंद हैं', tdsOffBody: 'नए आयकर अधिनियम, 2025 के तहत खरीद बिलों और सप्लायर भुगतान पर TDS ट्रैक करने के लिए सेटिंग्स में TDS चालू करें।',
    goSettings: 'सेटिंग्स पर जाएँ', legacy: 'केवल खरीद के तिमाही उपकरण', totalDeducted: 'कुल काटा गया TDS', period: 'अवधि: {{quarter}} (FY {{fy}})', totalDeposited: 'कुल जमा TDS',
    throughChallans: 'दर्ज चालानों से', pending: 'जमा करना बाकी', dueBy: 'अगले महीने की 7 तारीख तक',
    late: 'सरकारी जमा की अंतिम तिथि निकल गई: आपकी {{count}} बाकी TDS कटौती किसी जमा चालान से नहीं जुड़ी। कटौती अगले महीने की 7 तारीख तक जमा करनी होती है।',
    log: 'TDS कटौती लॉग', noDeductions: 'इस तिमाही में कोई TDS कटौती नहीं।', challans: 'जमा चालान रिकॉर्ड', noChallans: 'कोई TDS चालान रिकॉर्ड नहीं।',
    record: 'चालान जमा दर्ज करें', excel: 'एक्सेल रिपोर्ट', form140: 'फ़ॉर्म 140 JSON निर्यात', noPending: 'इस तिमाही में जमा करने को कोई बाकी TDS कटौती नहीं',
    noRecords: 'इस तिमाही के लिए निर्यात को कोई TDS रिकॉर्ड नहीं', noChallanForForm: 'फ़ॉर्म 140 निर्यात के लिए कम से कम एक चालान जमा दर्ज करें',
    excelDone: 'TDS एक्सेल रिपोर्ट डाउनलोड हुई!', formDone: 'फ़ॉर्म 140 JSON डाउनलोड हुआ!', challanSaved: 'TDS चालान सफलतापूर्वक दर्ज', challanFailed: 'TDS चालान सहेजा नहीं जा सका',
    dialogHint: 'आयकर विभाग के पोर्टल पर भरा चालान दर्ज करें।', bsr: 'BSR कोड (7 अंक) *', serial: 'चालान क्रमांक (5 अंक) *', depositDate: 'जमा तारीख *',
    section: 'TDS धारा कोड', interest: 'देर से जमा ब्याज (वैकल्पिक)', fees: 'देर से फ़ाइलिंग शुल्क (₹200/दिन वैकल्पिक)', pick: 'इस जमा में शामिल करने को बाकी कटौतियाँ चुनें:',
    selectedTax: 'चुनी कर राशि: ', interestFees: 'ब्याज + शुल्क: ', totalDeposit: 'कुल जमा', cancel: 'रद्द करें', saveChallan: 'चालान रिकॉर्ड सहेजें',
    problems: { bsr: 'BSR कोड ठीक 7 अंकों का होना चाहिए', serial: 'चालान क्रमांक ठीक 5 अंकों का होना चाहिए', none: 'जोड़ने के लिए कम से कम एक TDS कटौती चुनें' },
    cols: { date: 'तारीख', supplier: 'सप्लायर', pan: 'PAN', section: 'धारा', taxable: 'कर योग्य मूल्य', tds: 'TDS', status: 'स्थिति', depositDate: 'जमा तारीख', bsr: 'BSR कोड',
      serial: 'चालान क्रमांक', taxAmount: 'कर राशि', interestFees: 'ब्याज / शुल्क', total: 'कुल जमा', deductees: 'कटौती वाले' },
    sections: { contractors: 'धारा 393 - ठेकेदार', professional: 'धारा 393 - पेशेवर', goods: 'धारा 393 - माल', commission: 'धारा 393 - कमीशन' },
  },
};

const kn: Texts = {
  compliance: {
    title: 'ಅನುಸರಣೆ ಡ್ಯಾಶ್‌ಬೋರ್ಡ್', offline: 'ವರದಿ ಮತ್ತು ಡೌನ್‌ಲೋಡ್‌ಗಳು ಈ ಸಾಧನದ ಉಳಿಸಿದ ದಾಖಲೆಗಳಿಂದ, ಆಫ್‌ಲೈನ್‌ನಲ್ಲೂ ಕೆಲಸ ಮಾಡುತ್ತವೆ. ಸರ್ಕಾರಕ್ಕೆ ನಂತರ ಸಲ್ಲಿಸಬಹುದು.',
    month: 'ತಿಂಗಳು', tabGst: 'GST', tabTds: 'TDS', readOnly: 'ನಿಮ್ಮ ಖಾತೆ ಅನುಸರಣೆ ದಾಖಲೆಗಳನ್ನು ಬದಲಿಸಲಾಗದು.', saving: 'ಉಳಿಸಲಾಗುತ್ತಿದೆ…',
    gstr3bTitle: 'GSTR-3B ಅನುಸರಣೆ ಡ್ಯಾಶ್‌ಬೋರ್ಡ್', table31: 'ಕೋಷ್ಟಕ 3.1: ಹೊರಹೋಗುವ ತೆರಿಗೆ ಪೂರೈಕೆಗಳು', sales: 'ಮಾರಾಟ', table4: 'ಕೋಷ್ಟಕ 4: ಅರ್ಹ ITC (ಇತರ ಎಲ್ಲಾ ITC)',
    purchases: 'ಖರೀದಿ ಮತ್ತು ಖರ್ಚು', taxable: 'ತೆರಿಗೆ ಮೌಲ್ಯ', cgst: 'ಕೇಂದ್ರ ತೆರಿಗೆ (CGST)', sgst: 'ರಾಜ್ಯ/UT ತೆರಿಗೆ (SGST)', igst: 'ಏಕೀಕೃತ ತೆರಿಗೆ (IGST)',
    totalPayable: 'ಒಟ್ಟು ಪಾವತಿಸಬೇಕಾದ ತೆರಿಗೆ:', totalItc: 'ಒಟ್ಟು ಲಭ್ಯ ITC:', gstr1Title: 'GSTR-1 (ಮಾರಾಟ ರಿಟರ್ನ್)',
    gstr1Hint: 'ಆರಿಸಿದ ತಿಂಗಳಿನ ಈ ಅಂಗಡಿ ಮತ್ತು ಕಂಪನಿಯ ಉಳಿಸಿದ ಬಿಲ್‌ಗಳಿಂದ ಮಾರಾಟ ವರ್ಕ್‌ಬುಕ್ ರಚಿಸಿ.', gstr1Download: 'GSTR-1 ವರ್ಕ್‌ಬುಕ್ ಡೌನ್‌ಲೋಡ್ (.xlsx)',
    draftTitle: 'GSTR-3B ಕರಡು ಅಂಕಿಗಳು', draftHint: 'ನಿಮ್ಮ CA ಗಾಗಿ. ಈ ಆ್ಯಪ್ ರಿಟರ್ನ್ ಸಲ್ಲಿಸುವುದಿಲ್ಲ. ಕರಡು JSON ಅಧಿಕೃತ ರಿಟರ್ನ್ ಅಥವಾ ಪೋರ್ಟಲ್ ಫೈಲ್ ಅಲ್ಲ.',
    draftDownload: 'GSTR-3B ಕರಡು JSON ರಫ್ತು', gstDisabled: 'GST ಆಫ್ ಆಗಿದೆ', needGstin: 'ಮೊದಲು ಸೆಟ್ಟಿಂಗ್ಸ್‌ನಲ್ಲಿ ನಿಮ್ಮ GSTIN ಸೇರಿಸಿ', progress: 'ವರ್ಕ್‌ಬುಕ್ ಪ್ರಗತಿ',
    netPayable: 'ಅಂದಾಜು ನಿವ್ವಳ ಪಾವತಿಸಬೇಕಾದ GST', netNote: 'ತೆರಿಗೆ ಶೀರ್ಷಿಕೆ ಬಳಕೆ ಮತ್ತು ನಗದು ರಿವರ್ಸ್ ಚಾರ್ಜ್, ಲಭ್ಯ ನಗದು ಖಾತೆ ಕಳೆದು; CA ಪರಿಶೀಲನೆ ಅಗತ್ಯ.',
    cashLine: 'ಅಂದಾಜು ಹೆಚ್ಚುವರಿ ನಗದು: {{total}} ({{state}})', reviewed: 'ಪರಿಶೀಲಿಸಿದ ಕರಡು', notReviewed: 'ಪರಿಶೀಲಿಸಿಲ್ಲ',
    headsLine: 'IGST {{igst}} · CGST {{cgst}} · SGST {{sgst}}. RCM ನಗದಿನಲ್ಲಿ. CGST/SGST ಪರಸ್ಪರ ಬಳಕೆ ಇಲ್ಲ.', saved: '{{file}} ಉಳಿಸಲಾಗಿದೆ', failed: 'ಡೌನ್‌ಲೋಡ್ ವಿಫಲ: {{message}}',
    tdsOffTitle: 'TDS ಸೌಲಭ್ಯಗಳು ಆಫ್ ಆಗಿವೆ', tdsOffBody: 'ಹೊಸ ಆದಾಯ ತೆರಿಗೆ ಕಾಯ್ದೆ, 2025 ರಡಿ ಖರೀದಿ ಬಿಲ್ ಮತ್ತು ಪೂರೈಕೆದಾರ ಪಾವತಿಗಳ TDS ಗಮನಿಸಲು ಸೆಟ್ಟಿಂಗ್ಸ್‌ನಲ್ಲಿ TDS ಆನ್ ಮಾಡಿ.',
    goSettings: 'ಸೆಟ್ಟಿಂಗ್ಸ್‌ಗೆ ಹೋಗಿ', legacy: 'ಖರೀದಿ ಮಾತ್ರದ ತ್ರೈಮಾಸಿಕ ಸಾಧನಗಳು', totalDeducted: 'ಒಟ್ಟು ಕಡಿತ TDS', period: 'ಅವಧಿ: {{quarter}} (FY {{fy}})', totalDeposited: 'ಒಟ್ಟು ಜಮೆ TDS',
    throughChallans: 'ದಾಖಲಿಸಿದ ಚಲನ್‌ಗಳ ಮೂಲಕ', pending: 'ಜಮೆ ಬಾಕಿ', dueBy: 'ಮುಂದಿನ ತಿಂಗಳ 7 ರೊಳಗೆ',
    late: 'ಸರ್ಕಾರಿ ಜಮೆ ಗಡುವು ಮೀರಿದೆ: ನಿಮ್ಮ {{count}} ಬಾಕಿ TDS ಕಡಿತ(ಗಳು) ಯಾವುದೇ ಜಮೆ ಚಲನ್‌ಗೆ ಜೋಡಿಸಿಲ್ಲ. ಕಡಿತಗಳನ್ನು ಮುಂದಿನ ತಿಂಗಳ 7 ರೊಳಗೆ ಜಮೆ ಮಾಡಬೇಕು.',
    log: 'TDS ಕಡಿತ ದಾಖಲೆ', noDeductions: 'ಈ ತ್ರೈಮಾಸಿಕದಲ್ಲಿ TDS ಕಡಿತಗಳಿಲ್ಲ.', challans: 'ಜಮೆ ಚಲನ್ ದಾಖಲೆಗಳು', noChallans: 'TDS ಚಲನ್ ದಾಖಲೆಗಳಿಲ್ಲ.',
    record: 'ಚಲನ್ ಜಮೆ ದಾಖಲಿಸಿ', excel: 'ಎಕ್ಸೆಲ್ ವರದಿ', form140: 'ಫಾರ್ಮ್ 140 JSON ರಫ್ತು', noPending: 'ಈ ತ್ರೈಮಾಸಿಕದಲ್ಲಿ ಜಮೆ ಮಾಡಲು ಬಾಕಿ TDS ಕಡಿತಗಳಿಲ್ಲ',
    noRecords: 'ಈ ತ್ರೈಮಾಸಿಕಕ್ಕೆ ರಫ್ತು ಮಾಡಲು TDS ದಾಖಲೆಗಳಿಲ್ಲ', noChallanForForm: 'ಫಾರ್ಮ್ 140 ರಫ್ತಿಗೆ ಕನಿಷ್ಠ ಒಂದು ಚಲನ್ ಜಮೆ ದಾಖಲಿಸಿ',
    excelDone: 'TDS ಎಕ್ಸೆಲ್ ವರದಿ ಡೌನ್‌ಲೋಡ್ ಆಯಿತು!', formDone: 'ಫಾರ್ಮ್ 140 JSON ಡೌನ್‌ಲೋಡ್ ಆಯಿತು!', challanSaved: 'TDS ಚಲನ್ ಯಶಸ್ವಿಯಾಗಿ ದಾಖಲಾಯಿತು', challanFailed: 'TDS ಚಲನ್ ಉಳಿಸಲಾಗಲಿಲ್ಲ',
    dialogHint: 'ಆದಾಯ ತೆರಿಗೆ ಇಲಾಖೆಯ ಪೋರ್ಟಲ್‌ನಲ್ಲಿ ಪಾವತಿಸಿದ ಚಲನ್ ನಮೂದಿಸಿ.', bsr: 'BSR ಕೋಡ್ (7 ಅಂಕಿ) *', serial: 'ಚಲನ್ ಕ್ರಮಸಂಖ್ಯೆ (5 ಅಂಕಿ) *', depositDate: 'ಜಮೆ ದಿನಾಂಕ *',
    section: 'TDS ವಿಭಾಗ ಕೋಡ್', interest: 'ತಡ ಜಮೆ ಬಡ್ಡಿ (ಐಚ್ಛಿಕ)', fees: 'ತಡ ಸಲ್ಲಿಕೆ ಶುಲ್ಕ (₹200/ದಿನ ಐಚ್ಛಿಕ)', pick: 'ಈ ಜಮೆಯಲ್ಲಿ ಸೇರಿಸಲು ಬಾಕಿ ಕಡಿತಗಳನ್ನು ಆರಿಸಿ:',
    selectedTax: 'ಆರಿಸಿದ ತೆರಿಗೆ ಮೊತ್ತ: ', interestFees: 'ಬಡ್ಡಿ + ಶುಲ್ಕ: ', totalDeposit: 'ಒಟ್ಟು ಜಮೆ', cancel: 'ರದ್ದು', saveChallan: 'ಚಲನ್ ದಾಖಲೆ ಉಳಿಸಿ',
    problems: { bsr: 'BSR ಕೋಡ್ ಸರಿಯಾಗಿ 7 ಅಂಕಿಗಳಿರಬೇಕು', serial: 'ಚಲನ್ ಕ್ರಮಸಂಖ್ಯೆ ಸರಿಯಾಗಿ 5 ಅಂಕಿಗಳಿರಬೇಕು', none: 'ಜೋಡಿಸಲು ಕನಿಷ್ಠ ಒಂದು TDS ಕಡಿತ ಆರಿಸಿ' },
    cols: { date: 'ದಿನಾಂಕ', supplier: 'ಪೂರೈಕೆದಾರ', pan: 'PAN', section: 'ವಿಭಾಗ', taxable: 'ತೆರಿಗೆ ಮೌಲ್ಯ', tds: 'TDS', status: 'ಸ್ಥಿತಿ', depositDate: 'ಜಮೆ ದಿನಾಂಕ', bsr: 'BSR ಕೋಡ್',
      serial: 'ಚಲನ್ ಕ್ರಮಸಂಖ್ಯೆ', taxAmount: 'ತೆರಿಗೆ ಮೊತ್ತ', interestFees: 'ಬಡ್ಡಿ / ಶುಲ್ಕ', total: 'ಒಟ್ಟು ಜಮೆ', deductees: 'ಕಡಿತದವರು' },
    sections: { contractors: 'ವಿಭಾಗ 393 - ಗುತ್ತಿಗೆದಾರರು', professional: 'ವಿಭಾಗ 393 - ವೃತ್ತಿಪರ', goods: 'ವಿಭಾಗ 393 - ಸರಕು', commission: 'ವಿಭಾಗ 393 - ಕಮಿಷನ್' },
  },
};

let added = false;
export function addComplianceTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
