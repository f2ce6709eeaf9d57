// Texts of the tax desk's accountant records (GST review, TDS deposits and credits, the CA pack).
import { addTranslations } from '../../core/i18n';

const en = {
  complianceCa: {
    tabCa: 'CA', tabFunding: 'Expenses & funding',
    reviewTitle: 'GSTR-3B internal records and tax-head set-off',
    reviewIntro: 'Figures use the selected store and company’s saved records for {{month}}. No file is required to view these reports or download your CA PDF or Excel using the buttons above.',
    reviewCount: 'Internal records review: {{count}} purchase/expense records need ITC review. These are draft figures for your CA.',
    foldTitle: 'Opening balances, reversals, reclaims and reverse charge',
    groups: { opening: 'Opening ITC', cash: 'Available cash ledger', reversal: 'ITC reversal', reclaim: 'ITC reclaimed', rcm: 'Reverse charge payable in cash' },
    priority: 'Remaining IGST credit priority', cgstFirst: 'CGST then SGST', sgstFirst: 'SGST then CGST', reviewedBox: 'CA reviewed these figures (not a filed return)',
    filingRef: 'Filed return reference (optional evidence)', paymentRef: 'GST payment reference (optional evidence)', saveReview: 'Save review',
    reviewProblem: 'GST review amounts must be nonnegative numbers.', reviewSaved: 'Review saved; pending sync.', saveFailed: 'Could not save the record.',
    incomeTds: 'Income Tax TDS', gstTds: 'GST TDS', payable: 'Deducted by you (payable)', receivable: 'Deducted by customers (receivable)',
    fields: {
      'Opening payable': 'Opening payable', Deducted: 'Deducted', Deposited: 'Deposited', Payable: 'Payable', 'Opening receivable': 'Opening receivable',
      'Customer deducted': 'Customer deducted', Adjusted: 'Adjusted', Receivable: 'Receivable', 'Confirmed credit': 'Confirmed credit', 'Unconfirmed credit': 'Unconfirmed credit',
    },
    independent: 'TDS balances are independent of GST. Deposits settle government liabilities; they do not reduce invoice GST.',
    depositTitle: 'Record government TDS deposit (partial or full)', system: 'TDS system', deduction: 'Deduction', depositDate: 'Deposit date',
    principal: 'Tax principal deposited', evidence: 'Challan / payment evidence reference', saveDeposit: 'Save government deposit',
    depositProblem: 'Choose a deduction, valid date/reference and an amount no greater than its unallocated balance.', depositSaved: 'Government deposit recorded; pending sync.',
    creditTitle: 'Record tax credit evidence / adjustment', invoice: 'Invoice', action: 'Action',
    actions: { confirmed: 'Credit confirmed by evidence', adjusted: 'Adjusted against tax', refunded: 'Refund received' },
    amount: 'Amount', creditEvidence: 'Evidence / reference', saveCredit: 'Save credit event', creditProblem: 'Select the invoice, amount and evidence reference.',
    creditTooMuch: 'Credit events cannot exceed TDS recorded on the invoice.', creditSaved: 'Saved on device; queued for sync.',
    lists: { customer: 'Customer deductions', supplier: 'Supplier/expense deductions', deposits: 'Government deposits', credits: 'Tax credit events' },
    noRecords: 'No records in this period.', void: 'Void this event', voidConfirm: 'The event stays as an audit copy and is marked voided. Continue?',
    voided: 'Event voided; audit copy retained and update queued.',
    funding: {
      expenses: 'Expenses: purpose and funds used', funding: 'Owner funding and reimbursements', purchases: 'Purchases', payments: 'Supplier payments', staff: 'Staff pay',
      loans: 'Loans and rent', loanPayments: 'Loan and rent payments', stock: 'Closing stock (at cost)', dues: 'Customer dues', advances: 'Staff advances',
    },
    packTitle: 'CA records pack', packHeading: '{{name}} · GSTIN: {{gstin}}', activeCompany: 'Active company', notSet: 'Not set',
    packHint: 'For your CA. This app does not file the return.', from: 'From date', to: 'To date', downloadExcel: 'Download Excel', downloadPdf: 'Download PDF',
    sectionsTitle: 'CA export sections (GST is optional)', sections: { accounts: 'Accounts and expenses', tds: 'TDS schedules', gst: 'GST schedules' },
    includePersonal: 'Include my private expenses in CA export', missingHsn: 'Missing HSN lines: ', invalidGstin: 'Invalid customer GSTINs: ',
    incl: 'Bills with prices incl. GST: ', excl: 'Excl. GST: ', mixed: 'Mixed: ', badRange: 'Choose a valid From and To date',
    packExcelDone: 'CA Excel pack downloaded', packPdfDone: 'CA PDF pack downloaded', packFailed: 'Could not download CA pack',
    legacyNote: 'Legacy purchase schedules use the quarter shown below. The CA balances above include expenses, opening balances and partial deposits.',
    certificate: 'Certificate', awaiting: 'Awaiting Deposit', actionsCol: 'Actions',
    noDeposited: 'No deposited TDS payments found for this supplier in the selected quarter.', form131Done: 'Form 131 Certificate saved!',
  },
};
type Texts = typeof en;

const hi: Texts = {
  complianceCa: {
    tabCa: 'CA', tabFunding: 'खर्च और पूँजी',
    reviewTitle: 'GSTR-3B आंतरिक रिकॉर्ड और कर-मद समायोजन',
    reviewIntro: 'आँकड़े चुने स्टोर और कंपनी के {{month}} के सहेजे रिकॉर्ड से हैं। इन रिपोर्टों को देखने या ऊपर के बटनों से CA PDF या एक्सेल डाउनलोड करने के लिए कोई फ़ाइल नहीं चाहिए।',
    reviewCount: 'आंतरिक रिकॉर्ड जाँच: {{count}} खरीद/खर्च रिकॉर्ड की ITC जाँच बाकी है। ये आपके CA के लिए मसौदा आँकड़े हैं।',
    foldTitle: 'शुरुआती शेष, रिवर्सल, पुनः दावा और रिवर्स चार्ज',
    groups: { opening: 'शुरुआती ITC', cash: 'उपलब्ध नकद खाता', reversal: 'ITC रिवर्सल', reclaim: 'ITC पुनः दावा', rcm: 'नकद में देय रिवर्स चार्ज' },
    priority: 'बचे IGST क्रेडिट की प्राथमिकता', cgstFirst: 'पहले CGST फिर SGST', sgstFirst: 'पहले SGST फिर CGST', reviewedBox: 'CA ने ये आँकड़े जाँचे (दाखिल रिटर्न नहीं)',
    filingRef: 'दाखिल रिटर्न संदर्भ (वैकल्पिक प्रमाण)', paymentRef: 'GST भुगतान संदर्भ (वैकल्पिक प्रमाण)', saveReview: 'जाँच सहेजें',
    reviewProblem: 'GST जाँच की राशियाँ शून्य या उससे अधिक संख्या होनी चाहिए।', reviewSaved: 'जाँच सहेजी; सिंक बाकी।', saveFailed: 'रिकॉर्ड सहेजा नहीं जा सका।',
    incomeTds: 'आयकर TDS', gstTds: 'GST TDS', payable: 'आपके द्वारा काटा (देय)', receivable: 'ग्राहकों द्वारा काटा (प्राप्य)',
    fields: {
      'Opening payable': 'शुरुआती देय', Deducted: 'काटा गया', Deposited: 'जमा किया', Payable: 'देय', 'Opening receivable': 'शुरुआती प्राप्य',
      'Customer deducted': 'ग्राहक ने काटा', Adjusted: 'समायोजित', Receivable: 'प्राप्य', 'Confirmed credit': 'पुष्ट क्रेडिट', 'Unconfirmed credit': 'अपुष्ट क्रेडिट',
    },
    independent: 'TDS शेष GST से अलग हैं। जमा सरकारी देनदारी चुकाते हैं; वे बिल का GST कम नहीं करते।',
    depositTitle: 'सरकारी TDS जमा दर्ज करें (आंशिक या पूरा)', system: 'TDS प्रणाली', deduction: 'कटौती', depositDate: 'जमा तारीख',
    principal: 'जमा कर मूलधन', evidence: 'चालान / भुगतान प्रमाण संदर्भ', saveDeposit: 'सरकारी जमा सहेजें',
    depositProblem: 'कटौती, सही तारीख/संदर्भ और उसके बिना-आवंटित शेष से अधिक नहीं राशि चुनें।', depositSaved: 'सरकारी जमा दर्ज; सिंक बाकी।',
    creditTitle: 'कर क्रेडिट प्रमाण / समायोजन दर्ज करें', invoice: 'बिल', action: 'कार्रवाई',
    actions: { confirmed: 'प्रमाण से क्रेडिट पुष्ट', adjusted: 'कर में समायोजित', refunded: 'रिफ़ंड मिला' },
    amount: 'राशि', creditEvidence: 'प्रमाण / संदर्भ', saveCredit: 'क्रेडिट घटना सहेजें', creditProblem: 'बिल, राशि और प्रमाण संदर्भ चुनें।',
    creditTooMuch: 'क्रेडिट घटनाएँ बिल पर दर्ज TDS से अधिक नहीं हो सकतीं।', creditSaved: 'डिवाइस पर सहेजा; सिंक की कतार में।',
    lists: { customer: 'ग्राहक कटौतियाँ', supplier: 'सप्लायर/खर्च कटौतियाँ', deposits: 'सरकारी जमा', credits: 'कर क्रेडिट घटनाएँ' },
    noRecords: 'इस अवधि में कोई रिकॉर्ड नहीं।', void: 'यह घटना रद्द करें', voidConfirm: 'घटना ऑडिट प्रति के रूप में रहेगी और रद्द मानी जाएगी। जारी रखें?',
    voided: 'घटना रद्द; ऑडिट प्रति रखी और अपडेट कतार में।',
    funding: {
      expenses: 'खर्च: उद्देश्य और लगा पैसा', funding: 'मालिक की पूँजी और प्रतिपूर्ति', purchases: 'खरीद', payments: 'सप्लायर भुगतान', staff: 'स्टाफ़ वेतन',
      loans: 'लोन और किराया', loanPayments: 'लोन और किराया भुगतान', stock: 'अंतिम स्टॉक (लागत पर)', dues: 'ग्राहक बकाया', advances: 'स्टाफ़ अग्रिम',
    },
    packTitle: 'CA रिकॉर्ड पैक', packHeading: '{{name}} · GSTIN: {{gstin}}', activeCompany: 'सक्रिय कंपनी', notSet: 'सेट नहीं',
    packHint: 'आपके CA के लिए। यह ऐप रिटर्न दाखिल नहीं करता।', from: 'से तारीख', to: 'तक तारीख', downloadExcel: 'एक्सेल डाउनलोड', downloadPdf: 'PDF डाउनलोड',
    sectionsTitle: 'CA निर्यात भाग (GST वैकल्पिक)', sections: { accounts: 'खाते और खर्च', tds: 'TDS अनुसूचियाँ', gst: 'GST अनुसूचियाँ' },
    includePersonal: 'CA निर्यात में मेरे निजी खर्च शामिल करें', missingHsn: 'बिना HSN पंक्तियाँ: ', invalidGstin: 'गलत ग्राहक GSTIN: ',
    incl: 'GST सहित कीमत वाले बिल: ', excl: 'GST रहित: ', mixed: 'मिश्रित: ', badRange: 'सही से और तक तारीख चुनें',
    packExcelDone: 'CA एक्सेल पैक डाउनलोड हुआ', packPdfDone: 'CA PDF पैक डाउनलोड हुआ', packFailed: 'CA पैक डाउनलोड नहीं हो सका',
    legacyNote: 'पुरानी खरीद अनुसूचियाँ नीचे दिखाई तिमाही लेती हैं। ऊपर के CA शेष में खर्च, शुरुआती शेष और आंशिक जमा शामिल हैं।',
    certificate: 'प्रमाणपत्र', awaiting: 'जमा की प्रतीक्षा', actionsCol: 'कार्रवाई',
    noDeposited: 'चुनी तिमाही में इस सप्लायर का कोई जमा TDS भुगतान नहीं मिला।', form131Done: 'फ़ॉर्म 131 प्रमाणपत्र सहेजा!',
  },
};

const kn: Texts = {
  complianceCa: {
    tabCa: 'CA', tabFunding: 'ಖರ್ಚು ಮತ್ತು ಹಣಕಾಸು',
    reviewTitle: 'GSTR-3B ಆಂತರಿಕ ದಾಖಲೆಗಳು ಮತ್ತು ತೆರಿಗೆ ಶೀರ್ಷಿಕೆ ಹೊಂದಾಣಿಕೆ',
    reviewIntro: 'ಅಂಕಿಗಳು ಆರಿಸಿದ ಅಂಗಡಿ ಮತ್ತು ಕಂಪನಿಯ {{month}} ಉಳಿಸಿದ ದಾಖಲೆಗಳಿಂದ. ಈ ವರದಿಗಳನ್ನು ನೋಡಲು ಅಥವಾ ಮೇಲಿನ ಬಟನ್‌ಗಳಿಂದ CA PDF ಅಥವಾ ಎಕ್ಸೆಲ್ ಡೌನ್‌ಲೋಡ್ ಮಾಡಲು ಯಾವುದೇ ಫೈಲ್ ಬೇಕಿಲ್ಲ.',
    reviewCount: 'ಆಂತರಿಕ ದಾಖಲೆ ಪರಿಶೀಲನೆ: {{count}} ಖರೀದಿ/ಖರ್ಚು ದಾಖಲೆಗಳಿಗೆ ITC ಪರಿಶೀಲನೆ ಬೇಕು. ಇವು ನಿಮ್ಮ CA ಗಾಗಿ ಕರಡು ಅಂಕಿಗಳು.',
    foldTitle: 'ಆರಂಭಿಕ ಬಾಕಿ, ರಿವರ್ಸಲ್, ಮರುಹಕ್ಕು ಮತ್ತು ರಿವರ್ಸ್ ಚಾರ್ಜ್',
    groups: { opening: 'ಆರಂಭಿಕ ITC', cash: 'ಲಭ್ಯ ನಗದು ಖಾತೆ', reversal: 'ITC ರಿವರ್ಸಲ್', reclaim: 'ITC ಮರುಹಕ್ಕು', rcm: 'ನಗದಿನಲ್ಲಿ ಪಾವತಿಸಬೇಕಾದ ರಿವರ್ಸ್ ಚಾರ್ಜ್' },
    priority: 'ಉಳಿದ IGST ಕ್ರೆಡಿಟ್ ಆದ್ಯತೆ', cgstFirst: 'ಮೊದಲು CGST ನಂತರ SGST', sgstFirst: 'ಮೊದಲು SGST ನಂತರ CGST', reviewedBox: 'CA ಈ ಅಂಕಿಗಳನ್ನು ಪರಿಶೀಲಿಸಿದ್ದಾರೆ (ಸಲ್ಲಿಸಿದ ರಿಟರ್ನ್ ಅಲ್ಲ)',
    filingRef: 'ಸಲ್ಲಿಸಿದ ರಿಟರ್ನ್ ಉಲ್ಲೇಖ (ಐಚ್ಛಿಕ ಪುರಾವೆ)', paymentRef: 'GST ಪಾವತಿ ಉಲ್ಲೇಖ (ಐಚ್ಛಿಕ ಪುರಾವೆ)', saveReview: 'ಪರಿಶೀಲನೆ ಉಳಿಸಿ',
    reviewProblem: 'GST ಪರಿಶೀಲನೆ ಮೊತ್ತಗಳು ಸೊನ್ನೆ ಅಥವಾ ಹೆಚ್ಚಿನ ಸಂಖ್ಯೆಗಳಾಗಿರಬೇಕು.', reviewSaved: 'ಪರಿಶೀಲನೆ ಉಳಿಸಲಾಗಿದೆ; ಸಿಂಕ್ ಬಾಕಿ.', saveFailed: 'ದಾಖಲೆ ಉಳಿಸಲಾಗಲಿಲ್ಲ.',
    incomeTds: 'ಆದಾಯ ತೆರಿಗೆ TDS', gstTds: 'GST TDS', payable: 'ನೀವು ಕಡಿತಗೊಳಿಸಿದ್ದು (ಪಾವತಿಸಬೇಕು)', receivable: 'ಗ್ರಾಹಕರು ಕಡಿತಗೊಳಿಸಿದ್ದು (ಬರಬೇಕು)',
    fields: {
      'Opening payable': 'ಆರಂಭಿಕ ಪಾವತಿ ಬಾಕಿ', Deducted: 'ಕಡಿತ', Deposited: 'ಜಮೆ', Payable: 'ಪಾವತಿಸಬೇಕು', 'Opening receivable': 'ಆರಂಭಿಕ ಬರಬೇಕಾದ್ದು',
      'Customer deducted': 'ಗ್ರಾಹಕ ಕಡಿತ', Adjusted: 'ಹೊಂದಿಸಿದ್ದು', Receivable: 'ಬರಬೇಕು', 'Confirmed credit': 'ದೃಢ ಕ್ರೆಡಿಟ್', 'Unconfirmed credit': 'ದೃಢವಾಗದ ಕ್ರೆಡಿಟ್',
    },
    independent: 'TDS ಬಾಕಿಗಳು GST ಯಿಂದ ಪ್ರತ್ಯೇಕ. ಜಮೆಗಳು ಸರ್ಕಾರಿ ಹೊಣೆ ತೀರಿಸುತ್ತವೆ; ಬಿಲ್ GST ಕಡಿಮೆ ಮಾಡುವುದಿಲ್ಲ.',
    depositTitle: 'ಸರ್ಕಾರಿ TDS ಜಮೆ ದಾಖಲಿಸಿ (ಭಾಗಶಃ ಅಥವಾ ಪೂರ್ಣ)', system: 'TDS ವ್ಯವಸ್ಥೆ', deduction: 'ಕಡಿತ', depositDate: 'ಜಮೆ ದಿನಾಂಕ',
    principal: 'ಜಮೆ ಮಾಡಿದ ತೆರಿಗೆ ಮೂಲ', evidence: 'ಚಲನ್ / ಪಾವತಿ ಪುರಾವೆ ಉಲ್ಲೇಖ', saveDeposit: 'ಸರ್ಕಾರಿ ಜಮೆ ಉಳಿಸಿ',
    depositProblem: 'ಕಡಿತ, ಸರಿಯಾದ ದಿನಾಂಕ/ಉಲ್ಲೇಖ ಮತ್ತು ಅದರ ಹಂಚದ ಬಾಕಿಗಿಂತ ಹೆಚ್ಚಿಲ್ಲದ ಮೊತ್ತ ಆರಿಸಿ.', depositSaved: 'ಸರ್ಕಾರಿ ಜಮೆ ದಾಖಲಾಯಿತು; ಸಿಂಕ್ ಬಾಕಿ.',
    creditTitle: 'ತೆರಿಗೆ ಕ್ರೆಡಿಟ್ ಪುರಾವೆ / ಹೊಂದಾಣಿಕೆ ದಾಖಲಿಸಿ', invoice: 'ಬಿಲ್', action: 'ಕ್ರಮ',
    actions: { confirmed: 'ಪುರಾವೆಯಿಂದ ಕ್ರೆಡಿಟ್ ದೃಢ', adjusted: 'ತೆರಿಗೆಗೆ ಹೊಂದಿಸಲಾಗಿದೆ', refunded: 'ಮರುಪಾವತಿ ಬಂದಿದೆ' },
    amount: 'ಮೊತ್ತ', creditEvidence: 'ಪುರಾವೆ / ಉಲ್ಲೇಖ', saveCredit: 'ಕ್ರೆಡಿಟ್ ಘಟನೆ ಉಳಿಸಿ', creditProblem: 'ಬಿಲ್, ಮೊತ್ತ ಮತ್ತು ಪುರಾವೆ ಉಲ್ಲೇಖ ಆರಿಸಿ.',
    creditTooMuch: 'ಕ್ರೆಡಿಟ್ ಘಟನೆಗಳು ಬಿಲ್‌ನಲ್ಲಿ ದಾಖಲಾದ TDS ಮೀರಬಾರದು.', creditSaved: 'ಸಾಧನದಲ್ಲಿ ಉಳಿಸಲಾಗಿದೆ; ಸಿಂಕ್ ಸಾಲಿನಲ್ಲಿ.',
    lists: { customer: 'ಗ್ರಾಹಕ ಕಡಿತಗಳು', supplier: 'ಪೂರೈಕೆದಾರ/ಖರ್ಚು ಕಡಿತಗಳು', deposits: 'ಸರ್ಕಾರಿ ಜಮೆಗಳು', credits: 'ತೆರಿಗೆ ಕ್ರೆಡಿಟ್ ಘಟನೆಗಳು' },
    noRecords: 'ಈ ಅವಧಿಯಲ್ಲಿ ದಾಖಲೆಗಳಿಲ್ಲ.', void: 'ಈ ಘಟನೆ ರದ್ದುಮಾಡಿ', voidConfirm: 'ಘಟನೆ ಲೆಕ್ಕಪರಿಶೋಧನಾ ಪ್ರತಿಯಾಗಿ ಉಳಿದು ರದ್ದು ಎಂದು ಗುರುತಾಗುತ್ತದೆ. ಮುಂದುವರಿಸುವುದೇ?',
    voided: 'ಘಟನೆ ರದ್ದಾಯಿತು; ಲೆಕ್ಕಪರಿಶೋಧನಾ ಪ್ರತಿ ಉಳಿಸಲಾಗಿದೆ ಮತ್ತು ಅಪ್‌ಡೇಟ್ ಸಾಲಿನಲ್ಲಿದೆ.',
    funding: {
      expenses: 'ಖರ್ಚು: ಉದ್ದೇಶ ಮತ್ತು ಬಳಸಿದ ಹಣ', funding: 'ಮಾಲೀಕರ ಹಣ ಮತ್ತು ಮರುಪಾವತಿ', purchases: 'ಖರೀದಿಗಳು', payments: 'ಪೂರೈಕೆದಾರ ಪಾವತಿಗಳು', staff: 'ಸಿಬ್ಬಂದಿ ವೇತನ',
      loans: 'ಸಾಲ ಮತ್ತು ಬಾಡಿಗೆ', loanPayments: 'ಸಾಲ ಮತ್ತು ಬಾಡಿಗೆ ಪಾವತಿಗಳು', stock: 'ಅಂತಿಮ ಸ್ಟಾಕ್ (ವೆಚ್ಚದಲ್ಲಿ)', dues: 'ಗ್ರಾಹಕ ಬಾಕಿ', advances: 'ಸಿಬ್ಬಂದಿ ಮುಂಗಡ',
    },
    packTitle: 'CA ದಾಖಲೆ ಪ್ಯಾಕ್', packHeading: '{{name}} · GSTIN: {{gstin}}', activeCompany: 'ಸಕ್ರಿಯ ಕಂಪನಿ', notSet: 'ಹೊಂದಿಸಿಲ್ಲ',
    packHint: 'ನಿಮ್ಮ CA ಗಾಗಿ. ಈ ಆ್ಯಪ್ ರಿಟರ್ನ್ ಸಲ್ಲಿಸುವುದಿಲ್ಲ.', from: 'ಇಂದ ದಿನಾಂಕ', to: 'ವರೆಗೆ ದಿನಾಂಕ', downloadExcel: 'ಎಕ್ಸೆಲ್ ಡೌನ್‌ಲೋಡ್', downloadPdf: 'PDF ಡೌನ್‌ಲೋಡ್',
    sectionsTitle: 'CA ರಫ್ತು ವಿಭಾಗಗಳು (GST ಐಚ್ಛಿಕ)', sections: { accounts: 'ಖಾತೆಗಳು ಮತ್ತು ಖರ್ಚು', tds: 'TDS ಪಟ್ಟಿಗಳು', gst: 'GST ಪಟ್ಟಿಗಳು' },
    includePersonal: 'CA ರಫ್ತಿನಲ್ಲಿ ನನ್ನ ಖಾಸಗಿ ಖರ್ಚು ಸೇರಿಸಿ', missingHsn: 'HSN ಇಲ್ಲದ ಸಾಲುಗಳು: ', invalidGstin: 'ತಪ್ಪು ಗ್ರಾಹಕ GSTIN: ',
    incl: 'GST ಸೇರಿದ ಬೆಲೆಯ ಬಿಲ್‌ಗಳು: ', excl: 'GST ಹೊರತು: ', mixed: 'ಮಿಶ್ರ: ', badRange: 'ಸರಿಯಾದ ಇಂದ ಮತ್ತು ವರೆಗೆ ದಿನಾಂಕ ಆರಿಸಿ',
    packExcelDone: 'CA ಎಕ್ಸೆಲ್ ಪ್ಯಾಕ್ ಡೌನ್‌ಲೋಡ್ ಆಯಿತು', packPdfDone: 'CA PDF ಪ್ಯಾಕ್ ಡೌನ್‌ಲೋಡ್ ಆಯಿತು', packFailed: 'CA ಪ್ಯಾಕ್ ಡೌನ್‌ಲೋಡ್ ಆಗಲಿಲ್ಲ',
    legacyNote: 'ಹಳೆಯ ಖರೀದಿ ಪಟ್ಟಿಗಳು ಕೆಳಗೆ ತೋರಿಸಿದ ತ್ರೈಮಾಸಿಕ ಬಳಸುತ್ತವೆ. ಮೇಲಿನ CA ಬಾಕಿಗಳಲ್ಲಿ ಖರ್ಚು, ಆರಂಭಿಕ ಬಾಕಿ ಮತ್ತು ಭಾಗಶಃ ಜಮೆಗಳು ಸೇರಿವೆ.',
    certificate: 'ಪ್ರಮಾಣಪತ್ರ', awaiting: 'ಜಮೆಗಾಗಿ ಕಾಯುತ್ತಿದೆ', actionsCol: 'ಕ್ರಮಗಳು',
    noDeposited: 'ಆರಿಸಿದ ತ್ರೈಮಾಸಿಕದಲ್ಲಿ ಈ ಪೂರೈಕೆದಾರರ ಜಮೆ TDS ಪಾವತಿಗಳಿಲ್ಲ.', form131Done: 'ಫಾರ್ಮ್ 131 ಪ್ರಮಾಣಪತ್ರ ಉಳಿಸಲಾಗಿದೆ!',
  },
};

let added = false;
export function addCaTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
